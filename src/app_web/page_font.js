// Run before main on the page: the game draws its text in its own font, which a browser loads only
// once something uses it, and every engine would draw the first pictures' text in its own
// sans-serif and then swap. The game waits for the font (index.html asks for it before this
// script has even come), 3 s at most: without it the text is drawn in the sans-serif until it comes.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (!window.lanewiseFont) return;
  addRunDependency('font');
  let waiting = true;
  const go = function () {
    if (!waiting) return;
    waiting = false;
    removeRunDependency('font');
  };
  window.lanewiseFont.then(go, go);
  setTimeout(go, 3000);
});
