// The library, compiled to WebAssembly, runs here, off the page's thread:
// a long calculation never freezes the page. Each message {id, fn, args}
// calls one function of the library and answers {id, result}.
/* global importScripts, createFdravel */
importScripts('../fdravel.js');

const ready = createFdravel({
  // The wasm and data files lie beside fdravel.js, one folder up.
  locateFile: (path) => '../' + path,
});

self.onmessage = async (event) => {
  const { id, fn, args } = event.data;
  let result;
  const started = performance.now();
  try {
    const library = await ready;
    result = library[fn](...args);
  } catch (e) {
    result = { error: 'The calculation failed: ' + String(e && e.message ? e.message : e) };
  }
  self.postMessage({ id, result, ms: performance.now() - started });
};
