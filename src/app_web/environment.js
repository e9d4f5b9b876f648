// Run before main: the program sees the environment it runs in. Emscripten makes up a user
// ("web_user") and a home folder unless told otherwise (a name set to undefined is left out);
// under Node the machine's own environment is what the desktop program would see, and a page
// has none (the game then calls its player "Player").
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (const name of ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_']) ENV[name] = undefined;
  if (typeof process !== 'undefined' && process.env) Object.assign(ENV, process.env);
});
