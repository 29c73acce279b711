// What opening the page costs: every response's size as it crossed the wire
// (the page's files, apart from the simulation data file, stay under 1 MB
// uncompressed), and the time from navigation to the first result on
// screen, printed (a figure of this machine, not a check).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startSession } from './harness.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.stop(); });

test('the page transfers under 1 MB apart from its data, and reports its first result time', async () => {
  const page = await session.browser.newPage();
  const urls = new Map();
  const sizes = new Map();
  // The page's requests and its worker's, each target through its own session.
  const watch = async (cdp) => {
    cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, e.response.url));
    cdp.on('Network.loadingFinished', (e) => sizes.set(e.requestId, e.encodedDataLength));
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  };
  page.on('workercreated', (worker) => { watch(worker.client).catch(() => {}); });
  await watch(await page.createCDPSession());
  await page.goto(session.base + 'index.html?eos=thol,kn&T=1.0&rho=0.8');
  await page.waitForSelector('body[data-state="ready"]', { timeout: 30000 });
  const firstResult = await page.evaluate(() => window.fdravelPage.firstResultMs);
  // The worker's requests finish on their own schedule: wait until every one has.
  for (let i = 0; i < 50 && sizes.size < urls.size; i++) await new Promise((r) => setTimeout(r, 100));
  let total = 0, data = 0;
  const files = [];
  for (const [id, url] of urls) {
    const size = sizes.get(id) || 0;
    const name = new URL(url).pathname;
    files.push(`${name} ${size}`);
    if (name.endsWith('.data')) data += size;
    else total += size;
  }
  console.log(`transfer: ${total} bytes without the data file (${data} bytes of data); files: ${files.join(', ')}`);
  console.log(`first result on screen ${Math.round(firstResult)} ms after navigation`);
  assert.ok(files.some((f) => f.startsWith('/fdravel.wasm')));
  assert.ok(total < 1000000, `${total} bytes`);
  await page.close();
});
