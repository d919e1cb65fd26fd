#pragma once
// StoredContent: what the settings window's erase removes from the private data directory.
// Erase() deletes the cached thumbnails and their sidecars ("Videos", "Music", every file under
// "Books" that is not a reader's recording), the paintings ("Paintings"), the video cache
// ("Caches/Video") and every preference — so the next start is a first start. It keeps what a
// family chose to keep: the downloads ("Downloaded/...") and the reader's own recordings
// (".wav" files under "Books"), with the folders that hold them.
// Failures are logged per folder and the rest goes on. Returns how many files went.
// Thread: main thread only (the preference store).
namespace app {

class StoredContent {
public:
    static int Erase();
};

}  // namespace app
