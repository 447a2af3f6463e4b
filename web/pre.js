// Korvalis: what the page does before the program starts and after it ends (emscripten --pre-js).
//
// - The query string is the command line: "?test" runs the self-check, "?playtest" the automated
//   play-through, and so on ("?name" becomes "--name"); "lang=en" (or "lang=ru") anywhere in it chooses
//   the language ("?test&lang=en", "?lang=en"). Those modes start at once and report to the
//   browser console; a normal start waits for a click on the start card, so that the page may play sound.
// - The data folder "/persistent/Korvalis" lies in an IndexedDB-backed folder that is read back from the
//   browser's storage before main runs, so the restore finds the save written in an earlier visit.
// - When the program ends ("Выход", or a diagnostic mode finishing) the reports of the diagnostic modes
//   are copied line by line to the console, then the exit code, and the closing card is shown.

(function () {
  // "lang=ru" or "lang=en" anywhere in the query is the language ("--lang en" after the mode).
  var words = location.search.replace(/^\?/, "").split("&").filter(function (word) { return word !== ""; });
  var modes = words.filter(function (word) { return word.split("=")[0] !== "lang"; });
  var query = modes.length ? modes[0].split("=")[0] : "";
  var option = query ? decodeURIComponent(query) : "";
  Module.arguments = option ? ["--" + option] : [];
  var asked = (location.search.match(/[?&]lang=(ru|en)(&|$)/) || [])[1];
  if (asked) Module.arguments.push("--lang", asked);
  var reports = {
    "test": ["simulation.txt"],
    "playtest": ["playtest.txt"],
    "playtest-recursion": ["playtest-recursion.txt"],
    "displaytest": ["window.txt"]
  };
  var diagnostic = option === "test" || option === "playtest" || option === "playtest-recursion" ||
                   option === "preview" || option === "displaytest";

  var waitingForClick = false;
  Module.monitorRunDependencies = function (left) {
    // Everything is loaded once only the click is still awaited.
    if (waitingForClick && left === 1 && Module.korvalisLoaded) Module.korvalisLoaded();
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/persistent");
    FS.mount(IDBFS, {}, "/persistent");
    addRunDependency("korvalis-storage");
    FS.syncfs(true, function (error) {
      // Without the browser's storage (a private window that refuses it) the game still runs; its
      // saves then last only as long as the page.
      if (error) console.error("Korvalis: the browser's storage could not be read:", error);
      // The player's earlier choice of language, for the start card (the game reads the same file).
      if (!asked && Module.korvalisShowLanguage) {
        try {
          var chosen = FS.readFile("/persistent/Korvalis/settings.txt", { encoding: "utf8" }).match(/^language[ \t]+(ru|en)[ \t]*$/m);
          if (chosen) Module.korvalisShowLanguage(chosen[1]);
        } catch (missing) {
          // No settings yet: the browser's language stands.
        }
      }
      removeRunDependency("korvalis-storage");
    });
    if (diagnostic) {
      if (Module.korvalisHideStart) Module.korvalisHideStart();
      return;
    }
    waitingForClick = true;
    addRunDependency("korvalis-click");
    Module.korvalisWaitForClick(function () {
      waitingForClick = false;
      removeRunDependency("korvalis-click");
    });
  });

  // Called by the runtime on every way out: main returning (the self-check, a start-up failure) and
  // exit() ("Выход", the end of a play-through).
  Module.quit = function (code, toThrow) {
    ended(code);
    throw toThrow;
  };
  var done = false;
  function ended(code) {
    if (done) return;
    done = true;
    (reports[option] || []).forEach(function (name) {
      try {
        var text = FS.readFile("/" + name, { encoding: "utf8" });
        text.split("\n").forEach(function (line) { if (line !== "") console.log(line); });
      } catch (error) {
        console.log("Korvalis: no " + name + " was written");
      }
    });
    console.log("Korvalis: exit code " + code);
    if (Module.korvalisShowEnd) Module.korvalisShowEnd(code, diagnostic);
  }
})();
