// The results page measured in headless Chromium. Runs the built kav3 on a
// sheet with long answers and diacritics, opens the kav3.htm it writes at a
// phone width (390 px, mobile emulation) and a desktop width (1280 px), prints
// it to PDF, and checks what a reader needs: the summary first (its heading
// on the first screen, the whole block on the first printed page, its links
// leading to their sections, one main landmark), no sideways scrolling, chart
// rows that keep label and bar on one line, a difference chart with a centre
// line, chart labels of 12 px and more, readable text sizes and line lengths,
// text contrast, numbers and table cells never cut across lines (also as laid
// out for paper), past bars told from present ones, fixed-width text in a
// font with every Vietnamese letter (also where only DejaVu fonts are
// installed), bars on paper, no chart row, ranking table or heading parted
// from the rest by a page break, style rules that select what they were
// written for, and a page that runs no script and fetches nothing. Then runs the built kav3-results (beside kav3) on a run of
// results and checks the overview page it writes, index.htm, at both widths
// and printed: no sideways scrolling, every number on one line, every chart
// with its text alternative, every link resolving, no script and no request,
// and no violation that axe-core (tests/browser/node_modules, installed by
// `npm ci --prefix tests/browser`) finds of WCAG 2.1 A and AA.
//
//   node tests/browser/check.mjs --kav3 build/kav3 [--out DIR]
//   node tests/browser/check.mjs --kav3 build/kav3 --pictures docs/images
//
// --out keeps the screenshots, the PDF and its chart page there (default: a
// temporary directory, removed afterwards). --pictures writes the README's two
// pictures of the top of the report (a finished test) instead of checking. With
// KAV3_DAU=1 in the environment the page is checked in the edition with
// diacritics.
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { inflateSync } from 'node:zlib';

import { Browser } from './cdp.mjs';
import { measureBreaks, measureOverview, measurePage, measureRuleTargets, measureStyleRules, measureSummary, printUnits } from './measure.mjs';

// The edition kav3 writes the page in, which names the page and the charts.
const diacritics = process.env.KAV3_DAU === '1';
const kPhone = { width: 390, height: 844, deviceScaleFactor: 2, mobile: true };
const kDesktop = { width: 1280, height: 800, deviceScaleFactor: 1, mobile: false };
const kMinContrast = 4.5;
const kMinPhoneTextPx = 14;
const kMinChartLabelPx = 12;
// The summary comes first: its heading within the first screen.
const kFirstScreenPx = 800;
const kSummaryId = 'tom-tat';
const kMaxParagraphEm = 45;
const kMaxPictureBytes = 200 * 1024;
// A run of digits longer than this is a line of data (the answers line of
// the mail), which may break; a number is shorter.
const kMaxNumberChars = 20;
// The words of the edition: the past in a compared chart's labels, its
// present, and the heading of the line charts.
const kEdition = diacritics
  ? { past: 'Trước Kia', present: 'Hiện Tại', lines: 'ĐƯỜNG LỐI CUNG' }
  : { past: 'Truoc Kia', present: 'Hien Tai', lines: 'DUONG LOI CUNG' };
// Every letter of Vietnamese, lower and upper case, each one character.
const kVietnamese = (() => {
  const lower = 'aàáảãạăằắẳẵặâầấẩẫậbcdđeèéẻẽẹêềếểễệghiìíỉĩịklmnoòóỏõọôồốổỗộơờớởỡợpqrstuùúủũụưừứửữựvxyỳýỷỹỵ';
  return lower + lower.toUpperCase();
})();
// Rules of the style block that must select a known number of elements on
// the checked page (as written in report/report.css). Every other
// selector must select at least one.
const kRuleCounts = {
  'body > font[face]': 1,  // the report's one frame
  'font[color]:has(> font[face="Courier"]:first-child)': 138,  // chart rows: 42 ray, 84 type, 12 line
  'main > font[color]:not(:has(*))': 282,  // statements by answer level, twice 141
  'font[face="Courier"]:has(> br) > font[color]:not(:has(*))': 282,  // answer grid cells, twice 141
  'font[face="Courier"]:has(> br):has(> font[color])': 2,  // the answer grids
  'font[face="Courier"]:has(> font[color]:nth-of-type(2):last-of-type)': 19,  // ranking rows, 14 and 5
  'b:has(+ br + font[face="Courier"])': 4,  // titles of the pattern tables and the grids
  'span[style="background-color:Black"]:has(> font:empty)': 23,  // centre markers: 7, 14 and 2 rows
};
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

// The README's pictures: a finished test, the random fill with the sample
// answers (which guess a ray each).
const kPictureSheet = '~?7\nlatest\n\n';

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

// ---- pixels ----

// Decodes a PNG as Chromium writes it (8-bit RGB or RGBA) into RGB rows.
function decodePng(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = { 2: 3, 6: 4 }[png[25]];
  if (png[24] !== 8 || !channels) throw new Error('unexpected PNG format');
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
    at += length + 12;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = [];
  let prior = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prior[i];
      const c = i >= channels ? prior[i - channels] : 0;
      const p = a + b - c;
      const predictor = [0, a, b, (a + b) >> 1,
        Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c][filter];
      line[i] = (line[i] + predictor) & 0xff;
    }
    rows.push(Uint8Array.from({ length: width * 3 }, (_, i) => line[Math.floor(i / 3) * channels + (i % 3)]));
    prior = line;
  }
  return { width, height, rows };
}

// The stripes along a run of RGB pixels: the steps between neighbours of
// more than 40 (summed over the channels). Down through a plain bar there
// are none, through a striped one two for every stripe.
function stripes(rgb) {
  let steps = 0;
  for (let i = 3; i < rgb.length; i += 3) {
    if (Math.abs(rgb[i] - rgb[i - 3]) + Math.abs(rgb[i + 1] - rgb[i - 2]) + Math.abs(rgb[i + 2] - rgb[i - 1]) > 40) ++steps;
  }
  return steps;
}

// The compared charts' rows: each past bar is striped, each present bar plain.
function checkComparedBars(name, bars) {
  const past = bars.filter((b) => b.past);
  const faults = bars.filter((b) => b.measured && (b.past ? b.stripes < 4 : b.stripes > 0));
  check(`${name}: in the compared charts every past bar is striped and every present bar plain`,
    past.length === 23 && bars.length === 46 && faults.length === 0,
  `${past.length} past rows of ${bars.length}; ${list(faults)}`);
  console.log(`#   ${name}: stripes down the compared bars, past ` +
    `${past.filter((b) => b.measured).map((b) => b.stripes).join(' ')}; present ` +
    `${bars.filter((b) => b.measured && !b.past).map((b) => b.stripes).join(' ')} (bars too short to measure: ` +
    `${bars.filter((b) => !b.measured).length})`);
}

async function comparedBarsOnScreen(page) {
  const bars = await page.evaluate(({ past, present }) => {
    const found = [];
    for (const label of document.querySelectorAll('font[color] > font[face="Courier"]:first-child')) {
      const text = label.textContent.normalize('NFC');
      if (!text.includes(past) && !text.includes(present)) continue;
      const cells = [...label.parentElement.querySelectorAll('span')].flatMap((s) => [...s.getClientRects()]);
      const left = Math.min(...cells.map((r) => r.left));
      const right = Math.max(...cells.map((r) => r.right));
      found.push({ label: text.trim(), past: text.includes(past), x: left, width: right - left,
        y: cells.length ? cells[0].top + window.scrollY : 0, height: cells[0]?.height ?? 0 });
    }
    return found;
  }, { past: kEdition.past, present: kEdition.present });
  // One picture for each compared chart (its rows follow one another, 22 px
  // or less apart): one capture of a long page takes a while.
  const charts = [];
  for (const bar of bars) {
    const last = charts.at(-1)?.at(-1);
    if (last && bar.y - last.y < 40) charts.at(-1).push(bar);
    else charts.push([bar]);
  }
  for (const chart of charts) {
    const left = Math.floor(Math.min(...chart.map((b) => b.x)));
    const top = Math.floor(chart[0].y);
    const clip = { x: left, y: top, width: Math.ceil(Math.max(...chart.map((b) => b.x + b.width))) - left,
      height: Math.ceil(chart.at(-1).y + chart.at(-1).height) - top, scale: 1 };
    const { data } = await page.send('Page.captureScreenshot', { format: 'png', captureBeyondViewport: true, clip });
    const image = decodePng(Buffer.from(data, 'base64'));
    const scale = image.width / clip.width;
    for (const bar of chart) {
      // Down the bar a little way in, less its outline.
      bar.measured = bar.width >= 4 && bar.height >= 8;
      if (!bar.measured) continue;
      const x = Math.round((bar.x + Math.min(6, bar.width / 2) - clip.x) * scale);
      const column = [];
      for (let y = Math.round((bar.y + 2 - clip.y) * scale); y < Math.round((bar.y + bar.height - 2 - clip.y) * scale); ++y) {
        column.push(...image.rows[y].subarray(x * 3, x * 3 + 3));
      }
      bar.stripes = stripes(Uint8Array.from(column));
    }
  }
  return bars;
}

// ---- fonts ----

// The fonts Chromium drew the fixed-width text with, element by element.
async function fixedWidthFonts(page) {
  await page.send('DOM.enable');
  await page.send('CSS.enable');
  const { root } = await page.send('DOM.getDocument', { depth: 0 });
  const { nodeIds } = await page.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: 'font[face="Courier"]' });
  const families = new Set();
  const mixed = [];
  for (const nodeId of nodeIds) {
    const { fonts } = await page.send('CSS.getPlatformFontsForNode', { nodeId });
    for (const f of fonts) families.add(f.familyName);
    if (fonts.length > 1) mixed.push(fonts.map((f) => `${f.familyName}: ${f.glyphCount}`).join(', '));
  }
  return { nodes: nodeIds.length, families: [...families], mixed };
}

// Every Vietnamese letter in the fixed-width text, plain and bold: two
// probes go into the mail block and are taken out again. A letter drawn
// whole is one glyph; a font that lacks it stacks loose marks on a base
// letter, which takes more glyphs.
async function letterProbes(page) {
  await page.evaluate((letters) => {
    const block = document.querySelector('blockquote font[face="Courier"]');
    for (const bold of [false, true]) {
      const probe = document.createElement(bold ? 'b' : 'span');
      probe.className = 'kav3-probe';
      probe.textContent = letters;
      block.append(probe);
    }
    // Laid out now, so that the probes have their fonts.
    return block.getBoundingClientRect().height;
  }, kVietnamese);
  const { root } = await page.send('DOM.getDocument', { depth: 0 });
  const { nodeIds } = await page.send('DOM.querySelectorAll', { nodeId: root.nodeId, selector: '.kav3-probe' });
  const probes = [];
  for (const nodeId of nodeIds) {
    // On a busy machine a probe may not be drawn yet, and has no font at
    // all: asked again a little later, not taken for a missing letter.
    let fonts = [];
    for (let attempt = 0; attempt < 20 && fonts.length === 0; ++attempt) {
      if (attempt) await new Promise((done) => setTimeout(done, 100));
      ({ fonts } = await page.send('CSS.getPlatformFontsForNode', { nodeId }));
    }
    probes.push({ fonts: fonts.map((f) => f.postScriptName), glyphs: fonts.reduce((n, f) => n + f.glyphCount, 0) });
  }
  await page.evaluate(() => document.querySelectorAll('.kav3-probe').forEach((p) => p.remove()));
  return probes;
}
const describeProbes = (probes) =>
  `all ${kVietnamese.length} letters as ${probes.map((p) => `${p.glyphs} glyphs of ${p.fonts.join(' + ')}`).join(', ')}`;

// A system with no fixed-width font of the page's list (only DejaVu, as a
// bare Debian has): the page's own fallback must still draw every letter
// whole. Chromium runs once more with a font configuration of DejaVu only.
async function checkFallbackFonts(url, out) {
  const dejavu = '/usr/share/fonts/truetype/dejavu';
  const config = join(out, 'fonts-dejavu-only.conf');
  writeFileSync(config, `<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n<fontconfig>\n` +
    `  <dir>${dejavu}</dir>\n  <cachedir>${join(out, 'fontconfig-cache')}</cachedir>\n` +
    '  <include ignore_missing="yes">/etc/fonts/conf.d</include>\n</fontconfig>\n');
  const browser = await Browser.launch({ FONTCONFIG_FILE: config });
  try {
    const { page } = await openAt(browser, url, kDesktop);
    await page.send('DOM.enable');
    await page.send('CSS.enable');
    const f = await fixedWidthFonts(page);
    const probes = await letterProbes(page);
    check('DejaVu only: every Vietnamese letter of the fixed-width text is drawn whole',
      existsSync(join(dejavu, 'DejaVuSansMono.ttf')) && f.families.includes('DejaVu Sans Mono') && probes.length === 2 &&
      probes.every((p) => p.glyphs === kVietnamese.length),
    `fonts in ${dejavu}: ${existsSync(dejavu)}; families ${list(f.families)}; probes ${list(probes)}`);
    console.log(`#   DejaVu only: fixed-width text in ${f.families.join(', ')}; ${describeProbes(probes)}`);
  } finally {
    await browser.close();
  }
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
  const s = await page.evaluate(measureSummary, { summaryId: kSummaryId });
  check(`${name}: the summary's heading is on the first screen`, s.headingBottom <= kFirstScreenPx,
    `"${s.headingText}" ends at ${s.headingBottom} px`);
  const stray = s.links.filter((l) => l.target !== 'H1' || !l.same);
  check(`${name}: each link of the summary leads to the heading it names`, s.links.length >= 9 && stray.length === 0,
    `${s.links.length} links; ${list(stray)}`);
  check(`${name}: one main landmark holds every heading`, s.mains === 1 && s.headingsInMain === s.headings,
    `${s.mains} main elements, ${s.headingsInMain} of ${s.headings} headings in it`);
  check(`${name}: chart labels at least ${kMinChartLabelPx} px`, s.smallestLabelPx >= kMinChartLabelPx,
    `smallest ${s.smallestLabelPx} px`);
  console.log(`#   ${name}: the summary's heading ends ${Math.round(s.headingBottom)} px down, its ${s.items} items ` +
    `and ${s.links.length} links follow`);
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

  const b = await page.evaluate(measureBreaks, { maxNumberChars: kMaxNumberChars });
  check(`${name}: no number is broken across lines`, b.numbers > 1000 && b.brokenNumbers.length === 0,
    `${b.numbers} numbers; ${list(b.brokenNumbers)}`);
  check(`${name}: no label such as "2)" stands alone at the end of a line`, b.labels >= 46 && b.strandedLabels.length === 0,
    `${b.labels} labels; ${list(b.strandedLabels)}`);
  check(`${name}: the answer grid keeps its columns`, b.grid.cells === 282 && b.grid.faults.length === 0 && b.grid.perLine >= 5,
    `${b.grid.cells} cells, ${b.grid.perLine} a line; ${list(b.grid.faults)}`);
  check(`${name}: a ranking row that wraps goes on under its first item`, b.ranks.rows === 19 && b.ranks.faults.length === 0,
    `${b.ranks.rows} rows; ${list(b.ranks.faults)}`);
  console.log(`#   ${name}: ${b.numbers} numbers, ${b.labels} labels, grid ${b.grid.perLine} cells a line, ` +
    `${b.ranks.wrapped} of ${b.ranks.rows} ranking rows wrapped`);

  const t = await page.evaluate(measureRuleTargets, { pastWord: kEdition.past, linesHeading: kEdition.lines });
  check(`${name}: the striping rules select exactly the past rows of the compared charts`,
    t.pastRows.past === 23 && t.pastRows.unstriped.length === 0 && t.pastRows.wronglyStriped.length === 0,
    `${t.pastRows.past} past rows; not striped ${list(t.pastRows.unstriped)}; striped wrongly ${list(t.pastRows.wronglyStriped)}`);
  check(`${name}: the line charts, and only they, plan for 40 label characters`,
    t.rows === 138 && t.linesHeading && t.labelChars.length === 0, `${t.rows} rows; ${list(t.labelChars)}`);
  checkComparedBars(name, await comparedBarsOnScreen(page));

  if (!viewport.mobile) {
    const written = Object.keys(kRuleCounts);
    const r = await page.evaluate(measureStyleRules, { written });
    const unused = Object.entries(r.matches).filter(([, n]) => n === 0).map(([sel]) => sel);
    check(`${name}: every selector of the style block selects an element`,
      Object.keys(r.matches).length > 20 && unused.length === 0, `unused: ${list(unused)}`);
    const wrong = written.map((sel) => ({ sel, want: kRuleCounts[sel], got: r.matches[r.serialised[sel]] }))
      .filter((x) => x.got !== x.want);
    check(`${name}: the structural rules select what they were written for`, wrong.length === 0, list(wrong));

    const f = await fixedWidthFonts(page);
    const probes = await letterProbes(page);
    await page.send('CSS.disable');
    await page.send('DOM.disable');
    check(`${name}: the fixed-width text is drawn in one font that has every Vietnamese letter`,
      f.families.length === 1 && f.mixed.length === 0 &&
      probes.length === 2 && probes.every((p) => p.fonts.length === 1 && p.glyphs === kVietnamese.length),
    `families ${list(f.families)}; mixed ${list(f.mixed)}; probes ${list(probes)} for ${kVietnamese.length} letters ` +
      '(is fonts-noto-mono installed?)');
    console.log(`#   ${name}: fixed-width text (${f.nodes} elements) in ${f.families.join(', ')}; ${describeProbes(probes)}`);
  }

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
  const raster = (number) => {
    if (!images.has(number)) {
      const base = join(out, `print-page-${number}`);
      const range = ['-f', String(number), '-l', String(number), '-singlefile'];
      execFileSync('pdftoppm', ['-r', String(dpi), ...range, pdf, base]);
      execFileSync('pdftoppm', ['-png', '-r', String(dpi), ...range, pdf, base]);  // to look at
      images.set(number, readPpm(`${base}.ppm`));
    }
    return images.get(number);
  };
  const missing = [];
  for (const row of rows) {
    const image = raster(row.page);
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

  // The compared charts on paper: a label ends "Kia: 47.62%:" in a past row,
  // "Tai : 42.86%:" in a present one; the bar follows it.
  const [pastEnd, presentEnd] = [kEdition.past, kEdition.present].map((w) => w.split(' ').pop());
  const bars = [];
  words.forEach((w, i) => {
    if (!/%:$/.test(w.text)) return;
    const past = words[i - 1]?.text.normalize('NFC') === `${pastEnd}:`;
    const present = words[i - 1]?.text === ':' && words[i - 2]?.text.normalize('NFC') === presentEnd;
    if (!past && !present) return;
    const image = raster(w.page);
    // Down the bar a little way in (past the space that ends the label); a
    // bar too short to reach there is not measured.
    const x = Math.round(w.x1 * scale) + 10;
    const column = [];
    for (let y = Math.round(w.y0 * scale) + 2; y < Math.round(w.y1 * scale) - 2; ++y) {
      column.push(...image.pixels.subarray((y * image.width + x) * 3, (y * image.width + x) * 3 + 3));
    }
    const inBar = column.some((_, k) => k % 3 === 0 && column[k] + column[k + 1] + column[k + 2] < 600);
    bars.push({ label: words.slice(i - 4, i + 1).map((v) => v.text).join(' '), page: w.page, past,
      measured: inBar, stripes: stripes(Uint8Array.from(column)) });
  });
  checkComparedBars('print', bars);

  // The summary on the first page, from its heading to its last item.
  const summary = await page.evaluate(measureSummary, { summaryId: kSummaryId });
  const summaryText = words.map((w) => w.text.normalize('NFC'));
  const at = (sequence, from = 0) => {
    for (let i = from; i + sequence.length <= summaryText.length; ++i) {
      if (sequence.every((s, k) => summaryText[i + k] === s)) return i;
    }
    return -1;
  };
  const summaryStart = at(summary.first);
  const summaryEnd = summaryStart < 0 ? -1 : at(summary.last, summaryStart);
  check('print: the summary is printed on the first page',
    summaryStart >= 0 && summaryEnd >= 0 && words[summaryStart].page === 1 && words[summaryEnd + summary.last.length - 1].page === 1,
    `heading at word ${summaryStart}, last item at word ${summaryEnd}`);

  // Whole charts and ranking tables on one page each; a heading on the page
  // of what follows it.
  const units = await page.evaluate(printUnits);
  const text = words.map((w) => w.text.normalize('NFC'));
  const find = (sequence, from) => {
    for (let i = from; i + sequence.length <= text.length; ++i) {
      if (sequence.every((s, k) => text[i + k] === s)) return i;
    }
    return -1;
  };
  const cut = [];
  const alone = [];
  const lost = [];
  let rowsFound = 0;
  let from = 0;
  for (const u of units) {
    const start = find(u.first, from);
    const end = start < 0 ? -1 : find(u.last, start + u.first.length);
    if (end < 0) {
      lost.push(u);
      continue;
    }
    from = start + u.first.length;
    if (u.kind === 'heading') {
      const page = words[start + u.first.length - 1].page;
      if (words[end].page !== page) alone.push({ heading: u.first.join(' '), page });
    } else if (u.rows) {
      // The page of every row of the chart, each found after the one before.
      const pages = [];
      for (let at = start, r = 0; r < u.rows.length; ++r) {
        at = find(u.rows[r], at);
        if (at < 0) break;
        pages.push(words[at].page);
        at += u.rows[r].length;
      }
      rowsFound += pages.length;
      pages.push(words[end + u.last.length - 1].page);
      if (pages.length !== u.rows.length + 1 || new Set(pages).size !== 1) {
        cut.push({ [u.kind]: u.first.join(' '), rows: u.rows.length, pages });
      }
    } else if (words[start].page !== words[end + u.last.length - 1].page) {
      cut.push({ [u.kind]: u.first.join(' '), pages: [words[start].page, words[end + u.last.length - 1].page] });
    }
  }
  const count = (kind) => units.filter((u) => u.kind === kind).length;
  check('print: every part of the page is found in the PDF', units.length > 0 && lost.length === 0, list(lost));
  check('print: no chart and no ranking table is cut across pages: every chart row on its chart\'s page',
    count('chart') === 15 && rowsFound === 138 && count('ranking table') === 2 && cut.length === 0,
    `${count('chart')} charts of ${rowsFound} rows found, ${count('ranking table')} ranking tables; ${list(cut)}`);
  check('print: no heading stands alone at the foot of a page', count('heading') >= 29 && alone.length === 0,
    `${count('heading')} headings; ${list(alone)}`);
  console.log(`#   print: ${words.at(-1)?.page} pages; ${count('chart')} charts (${rowsFound} rows), ` +
    `${count('ranking table')} ranking tables ` +
    `and ${count('heading')} headings checked`);

  // Numbers on paper: the page laid out as printed (the print style, at the
  // width of the PDF's page less the page margins) and measured as on screen.
  const pageWidth = Number(execFileSync('pdfinfo', [pdf]).toString().match(/Page size:\s+([\d.]+) x/)[1]) * 96 / 72;
  const margins = await page.evaluate(() => {
    const rules = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
      .flatMap((rule) => (rule instanceof CSSMediaRule ? [...rule.cssRules] : [rule]));
    const pageRule = rules.find((rule) => rule instanceof CSSPageRule);
    const probe = document.createElement('div');
    probe.style.width = `calc(${pageRule?.style.marginLeft || '0px'} + ${pageRule?.style.marginRight || '0px'})`;
    document.body.append(probe);
    const width = probe.getBoundingClientRect().width;
    probe.remove();
    return width;
  });
  await page.send('Emulation.setEmulatedMedia', { media: 'print' });
  await page.send('Emulation.setDeviceMetricsOverride', { ...kDesktop, width: Math.floor(pageWidth - margins) });
  const printed = await page.evaluate(() => matchMedia('print').matches && document.documentElement.clientWidth);
  const b = await page.evaluate(measureBreaks, { maxNumberChars: kMaxNumberChars });
  check('print: no number is broken across lines', printed > 0 && b.numbers > 1000 && b.brokenNumbers.length === 0,
    `laid out for print at ${printed} px: ${b.numbers} numbers; ${list(b.brokenNumbers)}`);
  check('print: no label such as "2)" stands alone at the end of a line', b.labels >= 46 && b.strandedLabels.length === 0,
    `${b.labels} labels; ${list(b.strandedLabels)}`);
  check('print: the answer grid keeps its columns', b.grid.cells === 282 && b.grid.faults.length === 0,
    `${b.grid.cells} cells; ${list(b.grid.faults)}`);
  console.log(`#   print: laid out at ${printed} px, ${b.numbers} numbers, ${b.labels} labels, grid ${b.grid.perLine} cells a line`);
  await page.send('Emulation.setEmulatedMedia', { media: '' });
  await page.send('Emulation.setDeviceMetricsOverride', kDesktop);
}

// ---- the overview page of kav3-results ----

// A run as a publisher has one: a dozen complete results, the typed sheet
// with diacritics, a half-finished one, one sent twice, five mails and a
// letter that is no result.
function writeOverview() {
  const dir = mkdtempSync(join(tmpdir(), 'kav3-overview-'));
  const inputs = join(dir, 'in');
  mkdirSync(inputs);
  const keep = (input, name) => {
    const report = writeReport(input);
    copyFileSync(join(report.dir, 'kav3.sav'), join(inputs, name));
    rmSync(report.dir, { recursive: true, force: true });
  };
  for (let seed = 1; seed <= 12; ++seed) keep(`~?${seed}\nlatest\n\n`, `p${seed}.sav`);
  keep(typedSheet(), 'thao.sav');
  keep('Trần Văn Bình\nHà Nội\n', 'binh.sav');
  copyFileSync(join(inputs, 'p1.sav'), join(inputs, 'p1-lan-hai.sav'));
  writeFileSync(join(inputs, 'thu.txt'), 'Xin chào,\nđây là thư của tôi.\n');
  // Five mails with their dates, as Python's mailbox wrote them.
  copyFileSync(fileURLToPath(new URL('../data/mail/results.mbox', import.meta.url)), join(inputs, 'hop-thu.mbox'));
  const results = join(dirname(args.kav3), 'kav3-results');
  const names = ['p1-lan-hai.sav', 'thu.txt', 'hop-thu.mbox', 'binh.sav', 'thao.sav', ...Array.from({ length: 12 }, (_, i) => `p${i + 1}.sav`)];
  const run = spawnSync(results, ['report', '-o', 'out', ...names.map((n) => join('in', n))], { cwd: dir, timeout: 60000 });
  if (run.status !== 1) throw new Error(`kav3-results exited with ${run.status} (1 for the refused letter): ${run.stderr}`);
  const out = join(dir, 'out');
  return { dir, out, url: pathToFileURL(join(out, 'index.htm')).href };
}

const kAxe = fileURLToPath(new URL('./node_modules/axe-core/axe.min.js', import.meta.url));

// The violations axe-core finds of WCAG 2.1 A and AA, with where they are.
async function axeViolations(page) {
  if (!existsSync(kAxe)) return [{ id: `axe-core is not installed at ${kAxe}: npm ci --prefix tests/browser` }];
  await page.send('Runtime.evaluate', { expression: readFileSync(kAxe, 'utf8') });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] });
    return result.violations.map((v) => ({ id: v.id, nodes: v.nodes.length, first: v.nodes[0]?.target.join(' ') }));
  });
}

async function checkOverviewViewport(browser, run, name, viewport, out) {
  const { page, requests, pageScripts } = await openAt(browser, run.url, viewport);
  const m = await page.evaluate(measureOverview, { minTextPx: kMinPhoneTextPx });
  const w = viewport.width;
  check(`overview ${name}: lays out at the device width`, m.clientWidth === w, `clientWidth ${m.clientWidth}`);
  check(`overview ${name}: no horizontal scrolling of the page`, m.scrollWidth <= w && m.widest.length === 0,
    `scrollWidth ${m.scrollWidth}; ${list(m.widest)}`);
  check(`overview ${name}: no script and no network request`,
    pageScripts === 0 && m.scriptsInDom.length === 0 && requests.every((u) => /^file:/.test(u)),
    `scripts ${pageScripts}, ${list(m.scriptsInDom)}; requests ${list(requests)}`);
  check(`overview ${name}: every chart has a text alternative with its counts`, m.charts === 14 && m.unnamedCharts.length === 0,
    `${m.charts} charts; ${list(m.unnamedCharts)}`);
  if (viewport.mobile) {
    check(`overview ${name}: text at least ${kMinPhoneTextPx} px`, m.minTextPx >= kMinPhoneTextPx, list(m.smallText));
  }
  const broken = m.links.filter((href) => (href.startsWith('#') ? !m.ids.includes(href.slice(1))
    : !existsSync(join(run.out, decodeURIComponent(href)))));
  check(`overview ${name}: every link resolves`, m.links.length > 30 && broken.length === 0,
    `${m.links.length} links; ${list(broken)}`);
  check(`overview ${name}: one row per result`, m.rows === 20, `${m.rows} rows`);
  const b = await page.evaluate(measureBreaks, { maxNumberChars: kMaxNumberChars });
  check(`overview ${name}: no number is broken across lines`, b.numbers > 500 && b.brokenNumbers.length === 0,
    `${b.numbers} numbers; ${list(b.brokenNumbers)}`);
  const violations = await axeViolations(page);
  check(`overview ${name}: axe-core finds no violation of WCAG 2.1 A and AA`, violations.length === 0, list(violations));
  console.log(`#   overview ${name}: ${m.links.length} links, ${m.charts} charts, ${b.numbers} numbers, text ${m.minTextPx} px and up`);
  if (out) {
    const h = viewport.height;
    await screenshot(page, join(out, `overview-${name}-top.png`), { x: 0, y: 0, width: w, height: h });
    for (const [what, y] of Object.entries(m.landmarks)) {
      await screenshot(page, join(out, `overview-${name}-${what}.png`), { x: 0, y: Math.max(0, y - 20), width: w, height: h });
    }
  }
  return page;
}

async function checkOverviewPrint(page, out) {
  const { data } = await page.send('Page.printToPDF', { printBackground: false, preferCSSPageSize: true });
  const pdf = join(out, 'overview.pdf');
  writeFileSync(pdf, Buffer.from(data, 'base64'));
  execFileSync('pdftoppm', ['-png', '-r', '60', '-f', '1', '-l', '3', pdf, join(out, 'overview-print-page')]);
  const words = pdfWords(pdf);
  const pageWidth = Number(execFileSync('pdfinfo', [pdf]).toString().match(/Page size:\s+([\d.]+) x/)[1]);
  const title = diacritics ? 'Tổng' : 'Tong';
  const cut = words.filter((wd) => wd.x1 > pageWidth + 0.5);
  check('overview print: the page is in the PDF, nothing cut at the right edge',
    words.some((wd) => wd.text.normalize('NFC') === title) && cut.length === 0, `${words.length} words; ${list(cut)}`);
  await page.send('Emulation.setEmulatedMedia', { media: 'print' });
  const b = await page.evaluate(measureBreaks, { maxNumberChars: kMaxNumberChars });
  check('overview print: no number is broken across lines', b.numbers > 500 && b.brokenNumbers.length === 0,
    `${b.numbers} numbers; ${list(b.brokenNumbers)}`);
  console.log(`#   overview print: ${words.at(-1)?.page} pages`);
  await page.send('Emulation.setEmulatedMedia', { media: '' });
}

// ---- README pictures ----

async function pictures(browser, dir) {
  const report = writeReport(kPictureSheet);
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
    await checkFallbackFonts(report.url, out);
    rmSync(report.dir, { recursive: true, force: true });
    const overview = writeOverview();
    await checkOverviewViewport(browser, overview, 'phone', kPhone, args.out);
    await checkOverviewPrint(await checkOverviewViewport(browser, overview, 'desktop', kDesktop, args.out), out);
    rmSync(overview.dir, { recursive: true, force: true });
    if (!args.out) rmSync(out, { recursive: true, force: true });
    console.log(`${passed} passed, ${failed} failed`);
    process.exitCode = failed ? 1 : 0;
  }
} finally {
  await browser.close();
}
