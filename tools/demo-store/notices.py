"""The remote notices: "Messages/<folder>/message.txt" for every UI language folder.

The app fetches its notice by the UI language's English name in lower case, so besides the five
content folders Finnish needs one too, although the store holds no Finnish content. Every notice
names the same new items (file names are the same in every language) and switches on the same
built-in content; only the greeting is in the folder's language.
"""
import catalog

UI_FOLDERS = ["swedish", "norwegian", "danish", "finnish", "german", "english"]

GREETINGS = dict(catalog.GREETING)
GREETINGS["finnish"] = "Hei! Tumsarnalla on nyt uusia elokuvia, kirjoja ja lauluja. Etsi keltainen tähti!"


def message(folder):
    if folder in catalog.FOLDERS:
        return catalog.notice(folder)
    # A UI language without content: the English notice's entries behind its own greeting.
    english = catalog.notice("english")
    return GREETINGS[folder] + english[len(catalog.GREETING["english"]):]


def messages():
    """Store key -> text of every UI language's notice."""
    return {f"Messages/{folder}/message.txt": message(folder) for folder in UI_FOLDERS}


def check():
    problems = []
    for folder in UI_FOLDERS:
        text = GREETINGS.get(folder, "")
        if not text:
            problems.append(f"no greeting for {folder}")
        elif any(k in text for k in ("videos:", "books:", "music:", "unlocked:", ";")):
            problems.append(f"greeting of {folder} contains a notice key or separator")
    if problems:
        raise ValueError("; ".join(problems))
