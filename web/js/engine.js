// The page's side of the worker (worker.js): call(fn, ...args) resolves with
// the library function's result object. Calls are answered in order. The
// page's head starts the worker early (index.html).
const worker = window.fdravelWorker || new Worker('js/worker.js');
const pending = new Map();
let nextId = 1;

worker.onmessage = (event) => {
  const { id, result } = event.data;
  const resolve = pending.get(id);
  pending.delete(id);
  if (resolve) resolve(result);
};

export function call(fn, ...args) {
  const id = nextId++;
  return new Promise((resolve) => {
    pending.set(id, resolve);
    worker.postMessage({ id, fn, args });
  });
}
