// gate-bars under node reads the caller's environment (LC_ALL, LC_NUMERIC, LANG), as the
// native program does.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  Object.assign(ENV, process.env);
});
