// What the end-to-end tests share: the page served by python3 -m http.server
// on 127.0.0.1, Debian's Chromium driven headless through puppeteer-core,
// and ljstate (the native program) for the values to compare with.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const SITE = path.resolve(process.env.FDRAVEL_WEB_DIR || '../../build-web');
export const LJSTATE = path.resolve(process.env.LJSTATE || '../../build/cli/ljstate');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
    s.on('error', reject);
  });
}

async function waitForServer(url, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    try {
      const r = await fetch(url);
      if (r.ok) return;
    } catch { /* not yet listening */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`no server at ${url} after ${ms} ms`);
}

// Starts the static server and the browser; stop() ends both.
export async function startSession() {
  if (!fs.existsSync(path.join(SITE, 'index.html'))) throw new Error(`no page in ${SITE}: run tools/web.sh first`);
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', SITE],
    { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}/`;
  await waitForServer(base + 'index.html', 10000);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fdravel-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    userDataDir: profile,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  return {
    base,
    browser,
    async stop() {
      await browser.close();
      server.kill();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new page with errors collected, opened at the link, results on screen.
export async function openPage(session, link, { timeout = 30000 } = {}) {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 1200, height: 900 });
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(session.base + link);
  await page.waitForSelector('body[data-state="ready"]', { timeout });
  return page;
}

// Waits for the result of the page's next calculation.
export async function nextResult(page, action, { timeout = 30000 } = {}) {
  await page.evaluate(() => { document.body.dataset.state = 'waiting'; });
  await action();
  await page.waitForSelector('body[data-state="ready"]', { timeout });
}

// Every result cell: {eos, key, text} in document order, within scope.
export function cells(page, scope = 'main') {
  return page.$$eval(`${scope} [data-eos][data-key]`, (els) =>
    els.map((e) => ({ eos: e.dataset.eos, key: e.dataset.key, text: e.textContent, t: e.dataset.t })));
}

// ljstate's output: {stdout, stderr, status}.
export function ljstate(args, input = '') {
  try {
    const stdout = execFileSync(LJSTATE, args, { input, encoding: 'utf8', stdio: ['pipe', 'pipe', 'pipe'], maxBuffer: 1 << 28 });
    return { stdout, stderr: '', status: 0 };
  } catch (e) {
    return { stdout: e.stdout || '', stderr: e.stderr || '', status: e.status };
  }
}

// TSV text as rows of {column: text}.
export function parseTsv(text) {
  const [head, ...lines] = text.trim().split('\n');
  const columns = head.split('\t');
  return lines.filter((l) => l).map((l) => {
    const f = l.split('\t');
    return Object.fromEntries(columns.map((c, i) => [c, f[i]]));
  });
}
