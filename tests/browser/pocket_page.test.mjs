// The pocket catalogue's page in Debian's chromium, as a phone user works
// it: the address with its token, a title typed into the search box, a
// series opened from a result, codes typed and photographed. The collection
// is made with quillery-cli and served by `quillery-cli serve`.
//
// Environment: QUILLERY_CLI (the built tool), CHROMIUM (default
// /usr/bin/chromium), POCKET_SHOTS (a folder for screenshots, optional).

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import puppeteer from 'puppeteer-core';

const cli = process.env.QUILLERY_CLI;
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const shots = process.env.POCKET_SHOTS || '';
const token = 'browser-test-token-0123456789abcdefghijklmnop';

const OWNED_ISBN = '9784780802047';
const OTHER_ISBN = '9784797391398';
const HOSTILE_TITLE = '<img src=x onerror=window.__pwned=1>悪い本';

let home;
let server;
let address;
let browser;
let page;
const pageProblems = [];

function quillery(...args) {
  return execFileSync(cli, ['--data', join(home, 'data'), ...args], {
    env: { ...process.env, QUILLERY_HOME: home },
    encoding: 'utf8',
  });
}

function addVolume(fields) {
  quillery('add', ...Object.entries(fields).flatMap(([item, value]) => ['--set', `${item}=${value}`]));
}

// `serve` prints the address with its token as its first line.
function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn(cli, ['--data', join(home, 'data'), 'serve', '--port', '0', '--bind', '127.0.0.1',
      '--token', token], { env: { ...process.env, QUILLERY_HOME: home }, stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`serve ended early (${code})`)));
    const lines = createInterface({ input: server.stdout });
    lines.once('line', (line) => resolve(line.trim()));
  });
}

// An EAN-13 bar code drawn on a canvas in the page, as a PNG file: what a
// phone's photo of a book's back gives the photo button.
async function barcodePhoto(code, path) {
  const dataUrl = await page.evaluate((digits) => {
    const L = ['0001101', '0011001', '0010011', '0111101', '0100011', '0110001', '0101111', '0111011', '0110111',
      '0001011'];
    const G = L.map((p) => [...p].reverse().map((b) => (b === '0' ? '1' : '0')).join(''));
    const R = L.map((p) => [...p].map((b) => (b === '0' ? '1' : '0')).join(''));
    const parity = ['LLLLLL', 'LLGLGG', 'LLGGLG', 'LLGGGL', 'LGLLGG', 'LGGLLG', 'LGGGLL', 'LGLGLG', 'LGLGGL',
      'LGGLGL'][Number(digits[0])];
    let bits = '101';
    for (let i = 1; i <= 6; i++) bits += (parity[i - 1] === 'L' ? L : G)[Number(digits[i])];
    bits += '01010';
    for (let i = 7; i <= 12; i++) bits += R[Number(digits[i])];
    bits += '101';
    const module = 4;
    const quiet = 12 * module;
    const canvas = document.createElement('canvas');
    canvas.width = bits.length * module + 2 * quiet;
    canvas.height = 240;
    const g = canvas.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, canvas.width, canvas.height);
    g.fillStyle = '#000';
    [...bits].forEach((bit, i) => {
      if (bit === '1') g.fillRect(quiet + i * module, 30, module, 180);
    });
    return canvas.toDataURL('image/png');
  }, code);
  writeFileSync(path, Buffer.from(dataUrl.split(',')[1], 'base64'));
}

async function screenshot(name) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, `pocket-${name}.png`), fullPage: true });
}

async function submitIn(selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.type(selector, text);
  await page.keyboard.press('Enter');
}

async function textOf(selector) {
  return page.$eval(selector, (node) => node.textContent);
}

before(async () => {
  assert.ok(cli, 'QUILLERY_CLI names the built quillery-cli');
  home = mkdtempSync(join(tmpdir(), 'quillery-pocket-page-'));
  mkdirSync(join(home, 'data'));

  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // Root (CI) cannot use chromium's sandbox.
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--lang=ja'],
  });
  page = await browser.newPage();
  // A cover picture for the first volume, drawn by the browser.
  await page.setContent('<body style="margin:0;background:#2a6f97"></body>');
  await page.screenshot({ path: join(home, 'data', 'cover1.png'), clip: { x: 0, y: 0, width: 120, height: 170 } });

  const series = { Title: 'ぼくらの図書館', TitleKana: 'ﾎﾞｸﾗﾉﾄｼｮｶﾝ', Author1: '山田太郎', Publication: '架空書房',
    Purachase: '購入済', Read: '既読' };
  addVolume({ ...series, ISBN: OWNED_ISBN, Volume: '1', FrontCover: 'cover1.png' });
  addVolume({ ...series, ISBN: '9784061234567', Volume: '3', Read: '未読' });
  addVolume({ ...series, ISBN: '9784061234574', Volume: '5', Read: '未読' });
  addVolume({ Title: HOSTILE_TITLE, Author1: '<b>太字の人</b>', Publication: '架空書房', ISBN: '9784000000000' });
  address = await startServer();
  assert.match(address, /^http:\/\/127\.0\.0\.1:\d+\/\?token=/);

  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  // A script error or a refused resource (the page's strict CSP) fails the test.
  page.on('pageerror', (error) => pageProblems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') pageProblems.push(`console: ${message.text()}`);
  });
  await page.goto(address, { waitUntil: 'load' });
});

after(async () => {
  if (browser) await browser.close();
  if (server) {
    server.removeAllListeners('exit');
    server.kill('SIGINT');
  }
  if (home) rmSync(home, { recursive: true, force: true });
});

test('the address with its token opens the page, and the token leaves the address bar', async () => {
  assert.equal(new URL(page.url()).search, '');
  assert.equal(await page.title(), 'ポケット目録 - Quillery');
  const viewport = await page.$eval('meta[name=viewport]', (meta) => meta.content);
  assert.match(viewport, /width=device-width/);
  // Nothing wider than the phone's screen, down to the narrow ones.
  for (const width of [390, 360]) {
    await page.setViewport({ width, height: 740, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), `${width} px`);
  }
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await screenshot('start');
});

test('a title typed into the search box lists its volumes with their states', async () => {
  await submitIn('#search-words', '図書館');
  await page.waitForFunction(() => document.querySelectorAll('#results li').length === 3);
  const rows = await page.$$eval('#results li', (items) => items.map((item) => item.textContent));
  assert.ok(rows.every((row) => row.includes('ぼくらの図書館') && row.includes('山田太郎') && row.includes('架空書房')));
  assert.ok(rows.some((row) => row.includes('購入済') && row.includes('既読')));
  assert.ok(rows.some((row) => row.includes('未読')));
  assert.match(await textOf('#search-status'), /3 冊見つかりました/);
  if (shots) {
    // The same search on a desktop's screen, in a tab of its own (the
    // cookie is the browser's).
    const wide = await browser.newPage();
    await wide.setViewport({ width: 1280, height: 800 });
    await wide.goto(new URL('/', address).href);
    await wide.type('#search-words', '図書館');
    await wide.keyboard.press('Enter');
    await wide.waitForFunction(() => document.querySelectorAll('#results li').length === 3);
    await wide.screenshot({ path: join(shots, 'pocket-desktop-page.png') });
    await wide.close();
  }
  // The first volume's cover is shown; the others have none.
  await page.waitForFunction(() => {
    const covers = document.querySelectorAll('#results img.cover');
    return covers.length === 1 && covers[0].complete && covers[0].naturalWidth === 120;
  });
  await screenshot('search');
});

test('a result\'s title opens its series with the missing volumes', async () => {
  await page.click('#results li .title-link');
  await page.waitForFunction(() => document.querySelectorAll('#series-volumes li').length === 3);
  assert.equal(await page.$eval('#series', (node) => node.hidden), false);
  assert.equal(await textOf('#series-heading'), 'ぼくらの図書館');
  assert.equal(await textOf('#series-gaps'), '抜け巻: 2、4');
  const order = await page.$$eval('#series-volumes li .title', (items) => items.map((item) => item.textContent));
  assert.deepEqual(order, ['ぼくらの図書館　1', 'ぼくらの図書館　3', 'ぼくらの図書館　5']);
  await screenshot('series');
  assert.equal(await page.$eval('#results', (node) => node.hidden), true);
  await page.click('#series-back');
  assert.equal(await page.$eval('#series', (node) => node.hidden), true);
  assert.equal(await page.$$eval('#results li', (items) => items.length), 3);
  // Back where the user was: on the title that opened the series.
  assert.equal(await page.evaluate(() => document.activeElement.className), 'title-link');
});

test('a hostile title is shown as text and runs nothing', async () => {
  await submitIn('#search-words', '悪い本');
  await page.waitForFunction(() => document.querySelectorAll('#results li').length === 1);
  // The volume's number (the folder's single-volume mark) follows the title.
  assert.ok((await textOf('#results li .title-link')).startsWith(HOSTILE_TITLE));
  assert.match(await textOf('#results li .people'), /<b>太字の人<\/b>/);
  assert.equal(await page.$$eval('#results img:not(.cover), #results b', (nodes) => nodes.length), 0);
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
});

test('a code typed into 持っている? answers in large type', async () => {
  const cases = [
    { code: OWNED_ISBN, verdict: '持っています', volumes: 1 },
    { code: '978-4-7808-0204-7', verdict: '持っています', volumes: 1 },  // hyphens ignored
    { code: '4780802040', verdict: '持っています', volumes: 1 },         // its ISBN-10
    { code: OTHER_ISBN, verdict: '持っていません', volumes: 0 },
    { code: '9784780802048', verdict: 'コードが正しくありません', volumes: 0 },
  ];
  for (const { code, verdict, volumes } of cases) {
    await submitIn('#own-code', code);
    await page.waitForFunction((expected) => {
      const shown = document.querySelector('#answer .verdict');
      return shown && shown.textContent === expected;
    }, { timeout: 5000 }, verdict);
    const listed = await page.$$eval('#answer li', (items) => items.map((item) => item.textContent));
    assert.equal(listed.length, volumes, code);
    if (volumes) assert.match(listed[0], /ぼくらの図書館/);
    const size = await page.$eval('#answer .verdict', (node) => parseFloat(getComputedStyle(node).fontSize));
    assert.ok(size >= 24, `the verdict is large (${size}px)`);
    if (code === OWNED_ISBN) await screenshot('owned');
  }
  assert.equal(await page.$eval('#answer', (node) => node.getAttribute('aria-live')), 'polite');
});

test('a photo of a book\'s bar code is read and answered; a file that is no picture is refused', async () => {
  const photo = join(home, 'back.png');
  await barcodePhoto(OWNED_ISBN, photo);
  const input = await page.$('#photo');
  await input.uploadFile(photo);
  await page.waitForFunction(() => {
    const shown = document.querySelector('#answer .verdict');
    return shown && shown.textContent === '持っています';
  }, { timeout: 15000 });
  assert.match(await textOf('#answer'), new RegExp(OWNED_ISBN));

  const notPicture = join(home, 'note.txt');
  writeFileSync(notPicture, 'これは写真ではありません');
  await input.uploadFile(notPicture);
  await page.waitForSelector('#answer .error', { timeout: 10000 });
  const message = await textOf('#answer .error');
  assert.match(message, /[ぁ-んァ-ン一-龯]/, `a Japanese message: ${message}`);
  await screenshot('refused');
});

test('a server that went away is named as such', async () => {
  server.removeAllListeners('exit');
  const ended = new Promise((resolve) => server.once('exit', resolve));
  server.kill('SIGINT');
  await ended;
  server = null;
  await submitIn('#own-code', OWNED_ISBN);
  await page.waitForFunction(() => {
    const shown = document.querySelector('#answer .error');
    return shown && shown.textContent.includes('つながりません');
  }, { timeout: 10000 });
  assert.deepEqual(pageProblems.filter((problem) => !problem.includes('Failed to load resource')), []);
});
