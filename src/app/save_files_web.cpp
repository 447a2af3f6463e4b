// Korvalis: moving a saved game out of the browser and back in: a slot's save offered as a download, and
// a file the player chooses loaded into a free slot (pages/saves.h). The desktop takes a dropped file.
#if defined(__EMSCRIPTEN__)

#include <emscripten/emscripten.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/platform.h"
#include "pages/interface.h"
#include "pages/saves.h"

namespace korvalis {

namespace {

constexpr const char* kChosenFile = "/tmp/korvalis-chosen.bin";

// The file's bytes as a download under `name`; nothing happens where the browser refuses.
EM_JS(void, korvalisOfferDownload, (const char* path, const char* name), {
    try {
        var bytes = FS.readFile(UTF8ToString(path));
        var url = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
        var link = document.createElement("a");
        link.href = url;
        link.download = UTF8ToString(name);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        Module.korvalisLastDownload = {name: UTF8ToString(name), size: bytes.length};
    } catch (error) {
        console.warn("Korvalis: the save could not be offered as a file (" + error + ")");
    }
});

// The browser's file picker; the chosen file's first bytes (more than a save holds, so a longer file is
// still told apart from a save) go to kChosenFile and into the game.
EM_JS(void, korvalisChooseFile, (const char* path), {
    var target = UTF8ToString(path);
    var input = document.createElement("input");
    input.type = "file";
    input.accept = ".bin,application/octet-stream";
    input.style.display = "none";
    input.addEventListener("change", function() {
        var file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        file.slice(0, 65536).arrayBuffer().then(function(buffer) {
            FS.writeFile(target, new Uint8Array(buffer));
            Module._korvalisFileChosen();
        }, function(error) {
            console.warn("Korvalis: the chosen file could not be read (" + error + ")");
        });
    });
    document.body.appendChild(input);
    Module.korvalisFileInput = input;  // the browser test hands its file in here
    input.click();
});

}  // namespace

void offerDownload(const std::filesystem::path& file, const std::string& name) {
    korvalisOfferDownload(file.string().c_str(), name.c_str());
}

void chooseSaveFile() { korvalisChooseFile(kChosenFile); }

}  // namespace korvalis

extern "C" EMSCRIPTEN_KEEPALIVE void korvalisFileChosen() {
    korvalis::importSaveFile(korvalis::kChosenFile);
    std::remove(korvalis::kChosenFile);
}

#endif
