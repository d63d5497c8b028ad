// Pictures of the modern pages in Chromium, light and dark, for the README:
// docs/pages/modern-<kind>-<scheme>.png. Writes a small folder of sample
// pages, runs korvel-cli --style modern --titles on it and opens each page
// headless (the menu with a button with its form, the menu without one
// opened).
//
//   node tools/page-screenshots.mjs [KORVEL_CLI] [OUT_DIR]
//
// Uses playwright-core from tests/browser (tools/setup-tests.sh installs it)
// and /usr/bin/chromium.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests', 'browser', 'package.json'));
const { chromium } = require('playwright-core');
const cli = process.argv[2] || path.join(root, 'build', 'test', 'cli', 'korvel-cli');
const out = process.argv[3] || path.join(root, 'docs', 'pages');

const SAMPLE = [
    ['01-start.htm', 'Getting started — Garden notes'],
    ['02-soil.htm', 'Soil &amp; compost — Garden notes'],
    ['03-seeds.htm', 'Sowing seeds indoors — Garden notes'],
    ['04-tomatoes.htm', 'Tomatoes, step by step — Garden notes'],
    ['05-herbs.htm', 'Herbs for a sunny window — Garden notes'],
    ['06-cafe.htm', 'Coffee grounds in the café garden — Garden notes'],
    ['07-winter.htm', 'Putting the beds to sleep — Garden notes'],
];

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-shots-'));
const site = path.join(work, 'site');
fs.mkdirSync(site);
for (const [file, title] of SAMPLE)
    fs.writeFileSync(path.join(site, file), `<!doctype html><title>${title}</title><p>${title}</p>\n`);
// All pages are made from the sample pages alone, then put beside them.
const pages = {};
for (const kind of ['toc', 'menu', 'menu-nobutton']) {
    pages[kind] = path.join(site, `~${kind}.html`);
    const r = spawnSync(cli, [kind, '--style', 'modern', '--titles', '--trim-common-ending', '--title',
                              'Garden notes', '-o', path.join(work, `~${kind}.html`), site], { encoding: 'utf8' });
    if (r.status !== 0)
        throw new Error(`korvel-cli ${kind}: ${r.stderr}`);
}
for (const kind of Object.keys(pages))
    fs.copyFileSync(path.join(work, `~${kind}.html`), pages[kind]);

fs.mkdirSync(out, { recursive: true });
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
for (const colorScheme of ['light', 'dark']) {
    const context = await browser.newContext({ colorScheme, viewport: { width: 640, height: 420 } });
    const page = await context.newPage();
    for (const [kind, file] of Object.entries(pages)) {
        await page.goto(pathToFileURL(file).href);
        if (kind === 'menu-nobutton')
            await page.locator('summary').click();
        if (kind === 'menu')
            await page.keyboard.press('Tab'); // the choice with its focus ring
        await page.screenshot({ path: path.join(out, `modern-${kind}-${colorScheme}.png`) });
    }
    await context.close();
}
await browser.close();
fs.rmSync(work, { recursive: true, force: true });
