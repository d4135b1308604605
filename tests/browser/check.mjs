// The results page measured in headless Chromium. Runs the built kav3 on a
// sheet with long answers and diacritics, opens the kav3.htm it writes at a
// phone width (390 px, mobile emulation) and a desktop width (1280 px), prints
// it to PDF, and checks what a reader needs: no sideways scrolling, chart rows
// that keep label and bar on one line, a difference chart with a centre line,
// readable text sizes and line lengths, text contrast, bars on paper, and a
// page that runs no script and fetches nothing.
//
//   node tests/browser/check.mjs --kav3 build/kav3 [--out DIR]
//   node tests/browser/check.mjs --kav3 build/kav3 --pictures docs/images
//
// --out keeps the screenshots, the PDF and its chart page there (default: a
// temporary directory, removed afterwards). --pictures writes the README's two
// pictures of the top of the report (fixed sheet) instead of checking. With
// KAV3_DAU=1 in the environment the page is checked in the edition with
// diacritics.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { Browser } from './cdp.mjs';
import { measurePage } from './measure.mjs';

// The edition kav3 writes the page in, which names the page and the charts.
const diacritics = process.env.KAV3_DAU === '1';
const kPhone = { width: 390, height: 844, deviceScaleFactor: 2, mobile: true };
const kDesktop = { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false };
const kMinContrast = 4.5;
const kMinPhoneTextPx = 14;
const kMaxParagraphEm = 45;
const kMaxPictureBytes = 200 * 1024;
// Bar colours of rays 1..7 as printed (ray 4's bar is yellow, ray 6's a
// gradient that starts in its own colour).
const kRayBars = [null, [255, 0, 0], [0x19, 0x19, 0x70], [0, 0x80, 0], [255, 255, 0], [255, 0xa5, 0], [255, 0x3e, 0xdf],
  [0x99, 0, 0xcc]];

function parseArgs(argv) {
  const args = { kav3: null, out: null, pictures: null };
  for (let i = 0; i < argv.length; ++i) {
    const key = argv[i].replace(/^--/, '');
    if (!(key in args) || i + 1 >= argv.length) throw new Error(`usage: check.mjs --kav3 PATH [--out DIR | --pictures DIR]`);
    args[key] = resolve(argv[++i]);
  }
  if (!args.kav3) throw new Error('usage: check.mjs --kav3 PATH [--out DIR | --pictures DIR]');
  return args;
}

// ---- the sheets ----

// A complete test as typed: a random fill for the statements and ranks, then
// the 27 intro answers retyped with diacritics, long answers, one long word
// without spaces, markup characters and runs of spaces.
function typedSheet() {
  const long = 'Tôi là giáo viên dạy văn ở một trường trung học tại Đà Nẵng, thích đọc sách triết học, ' +
    'đi bộ đường dài và chăm sóc khu vườn nhỏ sau nhà; ';
  const answers = [
    'Nguyễn Thị Phương Thảo',
    long.repeat(2) + long.slice(0, 90),
    'https://vi.wikipedia.org/wiki/' + 'Thành_phố_Hồ_Chí_Minh_'.repeat(8),
    'Tom & Jerry <b>không</b> 100% "ổn" +84 912 345 678',
    '  hai  khoảng   trắng  ',
  ];
  for (let i = answers.length; i < 27; ++i) answers.push(i % 3 ? `Câu trả lời số ${i + 1}` : long.repeat(2));
  for (const a of answers) {
    if (Buffer.byteLength(a) > 500) throw new Error('an intro answer is longer than one line read');
  }
  return ['~?7', 'part 1', ...answers, 'latest', ''].join('\n') + '\n';
}

// The README's pictures: the fixed fill with the sample answers.
const kFixedSheet = '~/4\nlatest\n\n';

function writeReport(input) {
  const dir = mkdtempSync(join(tmpdir(), 'kav3-browser-'));
  const run = spawnSync(args.kav3, [], { cwd: dir, input, env: { ...process.env, KAV3_OPEN: 'true' }, timeout: 60000 });
  if (run.status !== 0) throw new Error(`kav3 exited with ${run.status}: ${run.stderr}`);
  return { dir, url: pathToFileURL(join(dir, 'kav3.htm')).href };
}

// ---- results ----

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) {
    ++passed;
    console.log(`ok - ${name}`);
  } else {
    ++failed;
    console.log(`not ok - ${name}${detail ? `\n    ${detail}` : ''}`);
  }
}
const list = (items) => items.slice(0, 8).map((i) => JSON.stringify(i)).join('\n    ');

// ---- pages ----

async function openAt(browser, url, viewport) {
  const page = await browser.newPage();
  const requests = [];
  let scripts = 0;
  page.on('Network.requestWillBeSent', (p) => requests.push(p.request.url));
  page.on('Debugger.scriptParsed', () => { ++scripts; });
  await page.send('Page.enable');
  await page.send('Network.enable');
  await page.send('Debugger.enable');
  await page.send('Emulation.setDeviceMetricsOverride', viewport);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: viewport.mobile });
  await page.navigate(url);
  // Counted before this script evaluates anything of its own.
  const pageScripts = scripts;
  await page.send('Debugger.disable');
  return { page, requests, pageScripts };
}

async function screenshot(page, file, clip) {
  const { data } = await page.send('Page.captureScreenshot', {
    format: 'png', captureBeyondViewport: true, clip: { ...clip, scale: 1 },
  });
  writeFileSync(file, Buffer.from(data, 'base64'));
}

async function checkViewport(browser, url, name, viewport, out) {
  const { page, requests, pageScripts } = await openAt(browser, url, viewport);
  const m = await page.evaluate(measurePage, { minContrast: kMinContrast, minTextPx: kMinPhoneTextPx });
  const w = viewport.width;

  check(`${name}: lays out at the device width (viewport declared)`, m.clientWidth === w, `clientWidth ${m.clientWidth}`);
  check(`${name}: no horizontal scrolling`, m.scrollWidth <= w, `scrollWidth ${m.scrollWidth} > ${w}; widest: ${list(m.widest)}`);
  check(`${name}: found every chart row`, m.rows === 152, `${m.rows} rows`);
  check(`${name}: every chart row keeps label and bar on one line`, m.brokenRows.length === 0, list(m.brokenRows));
  check(`${name}: the difference charts have an unbroken centre line`, m.centre.charts === 3 && m.centre.faults.length === 0,
    `${m.centre.charts} charts; ${list(m.centre.faults)}`);
  check(`${name}: text contrast at least ${kMinContrast}:1`, m.lowContrast.length === 0, list(m.lowContrast));
  // The one request a build may ask for is its configured logo address.
  check(`${name}: no script and no network request`, pageScripts === 0 && m.scriptsInDom.length === 0 &&
    requests.every((u) => /^(file|data):/.test(u) || u === m.logo),
  `scripts ${pageScripts}, ${list(m.scriptsInDom)}; requests ${list(requests)}`);
  if (viewport.mobile) {
    check(`${name}: body text at least ${kMinPhoneTextPx} px`, m.minTextPx >= kMinPhoneTextPx,
      `smallest ${m.minTextPx} px: ${list(m.smallText)}`);
  } else {
    check(`${name}: no paragraph wider than ${kMaxParagraphEm}em`, m.widestParagraphEm <= kMaxParagraphEm,
      `${m.widestParagraphEm.toFixed(1)}em`);
  }
  console.log(`#   ${name}: ${m.compatMode}, chart labels ${m.chartFontPx} px, bar cell ${m.cellPx.toFixed(2)} px, ` +
    `text ${m.minTextPx} px and up, widest paragraph ${m.widestParagraphEm.toFixed(1)}em ` +
    `(${m.charsPerLine} characters a line)`);

  if (out) {
    const h = viewport.height;
    await screenshot(page, join(out, `${name}-top.png`), { x: 0, y: 0, width: w, height: h });
    for (const [what, y] of Object.entries(m.landmarks)) {
      await screenshot(page, join(out, `${name}-${what}.png`), { x: 0, y: Math.max(0, y - 20), width: w, height: h });
    }
  }
  return page;
}

// ---- paper ----

function readPpm(file) {
  const data = readFileSync(file);
  const header = data.subarray(0, 64).toString('latin1').match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error(`${file}: not a binary PPM`);
  const [, width, height] = header.map(Number);
  return { width, height, pixels: data.subarray(header[0].length) };
}

// The words of a PDF with their page and box (in points).
function pdfWords(pdf) {
  const html = execFileSync('pdftotext', ['-bbox', pdf, '-'], { maxBuffer: 1 << 28 }).toString('utf8');
  return html.split('<page ').slice(1).flatMap((page, i) =>
    [...page.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)]
      .map(([, x0, y0, x1, y1, text]) => ({ page: i + 1, x0: +x0, y0: +y0, x1: +x1, y1: +y1, text })));
}

async function checkPrint(page, out) {
  // As a reader prints it: without the browser's "background graphics".
  const { data } = await page.send('Page.printToPDF', { printBackground: false, preferCSSPageSize: true });
  const pdf = join(out, 'report.pdf');
  writeFileSync(pdf, Buffer.from(data, 'base64'));

  // The first chart: the title " CUNG HIEN TAI:", then the rows "Cung 1:" to
  // "Cung 7:", each label ending with its percentage.
  const words = pdfWords(pdf);
  const [now, present] = diacritics ? ['HIỆN', 'TẠI:'] : ['HIEN', 'TAI:'];
  const title = words.findIndex(
    (w, i) => w.text === 'CUNG' && words[i + 1]?.text.normalize('NFC') === now && words[i + 2]?.text.normalize('NFC') === present);
  const rows = [];
  for (let i = Math.max(title, 0), ray = 1; title >= 0 && i < words.length && ray <= 7; ++i) {
    if (words[i].text === 'Cung' && words[i + 1]?.text === `${ray}:` && /%:$/.test(words[i + 2]?.text ?? '')) {
      const w = words[i];
      rows.push({ ray, page: w.page, y: (w.y0 + w.y1) / 2, x: words[i + 2].x1, percent: parseFloat(words[i + 2].text) });
      ++ray;
    }
  }
  check('print: the first chart is in the PDF', rows.length === 7, `title at word ${title}, ${rows.length} rows`);

  const dpi = 96;
  const scale = dpi / 72;
  const images = new Map();
  const missing = [];
  for (const row of rows) {
    if (!images.has(row.page)) {
      const base = join(out, `print-page-${row.page}`);
      const range = ['-f', String(row.page), '-l', String(row.page), '-singlefile'];
      execFileSync('pdftoppm', ['-r', String(dpi), ...range, pdf, base]);
      execFileSync('pdftoppm', ['-png', '-r', String(dpi), ...range, pdf, base]);  // to look at
      images.set(row.page, readPpm(`${base}.ppm`));
    }
    const image = images.get(row.page);
    const y = Math.round(row.y * scale);
    const [r, g, b] = kRayBars[row.ray];
    let coloured = 0;
    for (let x = Math.round(row.x * scale); x < image.width; ++x) {
      const at = (y * image.width + x) * 3;
      const d = Math.abs(image.pixels[at] - r) + Math.abs(image.pixels[at + 1] - g) + Math.abs(image.pixels[at + 2] - b);
      if (d <= 60) ++coloured;
    }
    // A bar of one percentage point may be narrower than a pixel; from 5 on it must show.
    if (row.percent >= 5 && coloured < 3) missing.push({ ray: row.ray, percent: row.percent, page: row.page, coloured });
    row.coloured = coloured;
  }
  check('print: the first chart\'s bars are printed in their ray colours', rows.length === 7 && missing.length === 0,
    list(missing));
  console.log(`#   print: first chart on page ${rows[0]?.page}, ray-coloured pixels per bar: ` +
    rows.map((r) => `${r.ray}:${r.coloured}`).join(' '));
}

// ---- README pictures ----

async function pictures(browser, dir) {
  const report = writeReport(kFixedSheet);
  mkdirSync(dir, { recursive: true });
  for (const [name, viewport, height] of [['report-desktop.png', kDesktop, 720], ['report-phone.png', kPhone, 760]]) {
    const { page } = await openAt(browser, report.url, viewport);
    const file = join(dir, name);
    await screenshot(page, file, { x: 0, y: 0, width: viewport.width, height });
    const size = statSync(file).size;
    console.log(`${file}: ${size} bytes`);
    if (size > kMaxPictureBytes) throw new Error(`${file} is larger than ${kMaxPictureBytes} bytes`);
  }
  rmSync(report.dir, { recursive: true, force: true });
}

// ---- main ----

const args = parseArgs(process.argv.slice(2));
// A browser that hangs must not hang the test run.
setTimeout(() => {
  console.log('not ok - the browser checks did not finish within 4 minutes');
  process.exit(1);
}, 240000).unref();
const browser = await Browser.launch();
try {
  if (args.pictures) {
    await pictures(browser, args.pictures);
  } else {
    const out = args.out ?? mkdtempSync(join(tmpdir(), 'kav3-browser-out-'));
    mkdirSync(out, { recursive: true });
    const report = writeReport(typedSheet());
    const html = readFileSync(join(report.dir, 'kav3.htm'), 'utf8');
    const pageTitle = diacritics ? 'Kết quả KAV III' : 'Ket qua KAV III';
    check('the page is titled with the person\'s name', html.includes(`<title>${pageTitle}: Nguyễn Thị Phương Thảo</title>`));
    await checkViewport(browser, report.url, 'phone', kPhone, args.out);
    const desktop = await checkViewport(browser, report.url, 'desktop', kDesktop, args.out);
    await checkPrint(desktop, out);
    rmSync(report.dir, { recursive: true, force: true });
    if (!args.out) rmSync(out, { recursive: true, force: true });
    console.log(`${passed} passed, ${failed} failed`);
    process.exitCode = failed ? 1 : 0;
  }
} finally {
  await browser.close();
}
