// tumswebview: the app's in-app web page, a program of its own so that a page can never take the
// app down. Started by the app (engine/platform/WebView) with an argument vector:
//   tumswebview --url ADDRESS --allow-host HOST --title TITLE --back LABEL
// It shows ADDRESS in a window with a title bar: TITLE, and a back control labelled LABEL that
// closes the window and returns to the app. Pages may lead only to HOST (http or https); any
// other link is not followed: it is written to standard output as "outside <address>" for the
// app, which asks a grown-up before it opens the system browser. New windows are refused the
// same way. Exit codes: 0 closed, 2 bad arguments (the address is checked again here).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Options {
    std::string url, host, title = "Zembrio", back = "Back";
};

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(g_ascii_tolower(c));
    return s;
}

// The lower-cased host of an http(s) address; empty for anything else.
std::string WebHost(const char* address) {
    if (!address) return {};
    GUri* uri = g_uri_parse(address, G_URI_FLAGS_NONE, nullptr);
    if (!uri) return {};
    std::string scheme = uri ? Lower(g_uri_get_scheme(uri) ? g_uri_get_scheme(uri) : "") : "";
    std::string host = g_uri_get_host(uri) ? Lower(g_uri_get_host(uri)) : "";
    g_uri_unref(uri);
    if (scheme != "http" && scheme != "https") return {};
    return host;
}

void ReportOutside(const char* address) {
    if (!address || std::strlen(address) > 8192 || std::strchr(address, '\n')) return;
    std::printf("outside %s\n", address);
    std::fflush(stdout);
}

gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return FALSE;  // responses keep the engine's own handling
    const auto* options = static_cast<const Options*>(data);
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && WebHost(address) == options->host) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    ReportOutside(address);
    return TRUE;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--url") o.url = value;
        else if (key == "--allow-host") o.host = Lower(value);
        else if (key == "--title") o.title = value;
        else if (key == "--back") o.back = value;
        else return false;
    }
    return !o.url.empty() && !o.host.empty() && WebHost(o.url.c_str()) == o.host;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: tumswebview --url ADDRESS --allow-host HOST [--title T] [--back LABEL]\n");
        return 2;
    }
    gtk_init(&argc, &argv);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
    GtkWidget* bar = gtk_header_bar_new();
    gtk_header_bar_set_title(GTK_HEADER_BAR(bar), options.title.c_str());
    GtkWidget* back = gtk_button_new_with_label(options.back.c_str());
    gtk_widget_set_name(back, "BackButton");
    gtk_header_bar_pack_start(GTK_HEADER_BAR(bar), back);
    gtk_window_set_titlebar(GTK_WINDOW(window), bar);

    // A private session: nothing the page stores outlives the window.
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    GtkWidget* view = webkit_web_view_new_with_context(context);
    g_signal_connect(view, "decide-policy", G_CALLBACK(DecidePolicy), &options);
    gtk_container_add(GTK_CONTAINER(window), view);

    g_signal_connect_swapped(back, "clicked", G_CALLBACK(gtk_widget_destroy), window);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), options.url.c_str());
    gtk_widget_show_all(window);
    gtk_main();
    g_object_unref(context);
    return 0;
}
