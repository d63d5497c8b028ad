// The pages korvel-cli writes, opened in headless Chromium and used as a
// visitor would: following the table of contents' links and choosing from
// both drop-down menus. A second folder of pages with awkward but legal names
// and titles is served by a small HTTP server on 127.0.0.1 that, as many
// servers do, sends "text/html" without a charset.
//
//   KORVEL_CLI=build/cli/korvel-cli node tests/browser/pages.test.mjs
//
// KORVEL_CHROMIUM overrides the browser (default /usr/bin/chromium). When
// Chromium or playwright-core is missing the run is skipped (exit 77), except
// under CI, where it fails: tools/setup-tests.sh installs both.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { AWKWARD, serveFolder } from './awkward.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const fixture = path.join(here, 'fixture');
const cli = process.env.KORVEL_CLI || process.argv[2];
const chromiumPath = process.env.KORVEL_CHROMIUM || '/usr/bin/chromium';

function missing(reason) {
    if (process.env.CI) {
        console.error(`browser tests cannot run: ${reason}`);
        process.exit(1);
    }
    console.log(`SKIP: ${reason} (run tools/setup-tests.sh)`);
    process.exit(77);
}

if (!cli || !fs.existsSync(cli)) {
    console.error(`korvel-cli not found: set KORVEL_CLI (got "${cli ?? ''}")`);
    process.exit(1);
}
if (!fs.existsSync(chromiumPath))
    missing(`no Chromium at ${chromiumPath}`);
let chromium;
try {
    ({ chromium } = await import('playwright-core'));
} catch {
    missing('playwright-core is not installed in tests/browser');
}

// The fixture's pages: file name, the title the generated pages show for it,
// and the data-page mark of the page's body.
const PAGES = [
    { file: 'alpha.htm', text: 'Alpha: the first page', mark: 'alpha' },
    { file: 'beta page.html', text: 'Beta & friends', mark: 'beta' },
    { file: 'gamma.htm', text: 'Café crème', mark: 'gamma' },
];
const KINDS = { toc: 'toc.html', menu: 'menu.html', 'menu-nobutton': 'menu-nobutton.html' };
const PLACEHOLDER = 'Select a page and go';

let work;     // scratch folder of this run
let site;     // the fixture's pages plus the three generated pages
let awkward;  // the awkward pages plus their six generated pages
let server;   // serves awkward on 127.0.0.1
let origin;   // its address
let context;  // Chromium with a fresh profile

const urlOf = (name) => pathToFileURL(path.join(site, name)).href;
const awkwardPage = (kind, titles) => `~${titles ? 'titles' : 'names'}-${KINDS[kind]}`;
const byFile = (a, b) => a.file.localeCompare(b.file);

before(async () => {
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-browser-'));
    site = path.join(work, 'site');
    const generated = path.join(work, 'generated');
    fs.cpSync(fixture, site, { recursive: true });
    fs.mkdirSync(generated);
    // All three pages are made from the pristine folder, then put beside the
    // pages they point to, so that relative addresses resolve as they would
    // for the user.
    for (const [kind, name] of Object.entries(KINDS)) {
        const out = path.join(generated, name);
        const run = spawnSync(cli, [kind, '--titles', '-o', out, site], { encoding: 'utf8' });
        assert.equal(run.status, 0, `korvel-cli ${kind} failed: ${run.stderr}`);
        assert.equal(run.stderr, '');
    }
    for (const name of Object.values(KINDS))
        fs.copyFileSync(path.join(generated, name), path.join(site, name));

    // The awkward pages, each saying it is UTF-8; the pages made of them with
    // and without --titles.
    awkward = path.join(work, 'awkward');
    fs.mkdirSync(awkward);
    for (const e of AWKWARD) {
        fs.writeFileSync(path.join(awkward, e.file),
                         `<html><head><meta charset="utf-8"><title>${e.title}</title></head>\n` +
                         `<body data-page="${e.mark}"><p>${e.mark}</p></body></html>\n`);
    }
    for (const kind of Object.keys(KINDS)) {
        for (const titles of [false, true]) {
            const out = path.join(generated, awkwardPage(kind, titles));
            const run = spawnSync(cli, [kind, ...(titles ? ['--titles'] : []), '-o', out, awkward],
                                  { encoding: 'utf8' });
            assert.equal(run.status, 0, `korvel-cli ${kind} failed: ${run.stderr}`);
        }
    }
    for (const kind of Object.keys(KINDS)) {
        for (const titles of [false, true])
            fs.copyFileSync(path.join(generated, awkwardPage(kind, titles)),
                            path.join(awkward, awkwardPage(kind, titles)));
    }
    server = await serveFolder(awkward);
    origin = `http://127.0.0.1:${server.address().port}`;

    context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
        executablePath: chromiumPath,
        headless: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    // A page that fails to load fails its test in seconds, not half a minute.
    context.setDefaultTimeout(10_000);
});

after(async () => {
    await context?.close();
    await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
    if (work)
        fs.rmSync(work, { recursive: true, force: true });
});

// A fresh tab that records script errors and every document the tab loads.
async function openTab(name) {
    const page = await context.newPage();
    page.errors = [];
    page.loaded = [];
    page.on('pageerror', (e) => page.errors.push(String(e)));
    page.on('framenavigated', (f) => { if (f === page.mainFrame()) page.loaded.push(f.url()); });
    await page.goto(urlOf(name));
    return page;
}

async function expectPage(page, entry) {
    await page.waitForURL(urlOf(entry.file), { waitUntil: 'load' });
    assert.equal(await page.locator('body').getAttribute('data-page'), entry.mark);
    assert.equal(await page.title(), entry.text);
}

function optionsOf(page) {
    return page.locator('select[name="select763"] option')
        .evaluateAll((os) => os.map((o) => ({ value: o.value, text: o.textContent, selected: o.selected })));
}

function expectMenuOptions(options) {
    assert.deepEqual(options[0], { value: 'none', text: PLACEHOLDER, selected: true },
                     'the placeholder comes first and is chosen');
    assert.deepEqual(options.slice(1).map(({ value, text }) => ({ file: value, text })).sort(byFile),
                     PAGES.map(({ file, text }) => ({ file, text })));
}

describe('table of contents', () => {
    test('every entry is a link whose text is the page title', async () => {
        const page = await openTab(KINDS.toc);
        assert.equal(await page.title(), 'My Table of Contents');
        const links = await page.locator('a').evaluateAll(
            (as) => as.map((a) => ({ file: a.getAttribute('href'), text: a.textContent })));
        assert.deepEqual(links.sort(byFile), PAGES.map(({ file, text }) => ({ file, text })));
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    for (const entry of PAGES) {
        test(`following "${entry.text}" loads ${entry.file}`, async () => {
            const page = await openTab(KINDS.toc);
            await page.getByRole('link', { name: entry.text, exact: true }).click();
            await expectPage(page, entry);
            assert.deepEqual(page.errors, []);
            await page.close();
        });
    }
});

describe('drop-down menu with a button', () => {
    test('the list offers the placeholder, then every page; the button reads "Go to Article ..."', async () => {
        const page = await openTab(KINDS.menu);
        expectMenuOptions(await optionsOf(page));
        await assert.doesNotReject(page.locator('input[name="B2"][value="Go to Article ..."]').waitFor());
        await page.close();
    });

    test('pressing the button on the placeholder stays on the menu', async () => {
        const page = await openTab(KINDS.menu);
        await page.getByRole('button', { name: 'Go to Article ...' }).click();
        // The button's handler ran and saw the placeholder ...
        assert.equal(await page.evaluate(() => window.PageIndex2), 0);
        // ... and loaded nothing: the next document the tab loads is the one
        // chosen afterwards.
        await page.locator('select[name="select763"]').selectOption({ label: PAGES[0].text });
        await page.getByRole('button', { name: 'Go to Article ...' }).click();
        await expectPage(page, PAGES[0]);
        assert.deepEqual(page.loaded, [urlOf(KINDS.menu), urlOf(PAGES[0].file)]);
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    for (const entry of PAGES) {
        test(`choosing "${entry.text}" and pressing the button loads ${entry.file}`, async () => {
            const page = await openTab(KINDS.menu);
            await page.locator('select[name="select763"]').selectOption({ label: entry.text });
            await page.getByRole('button', { name: 'Go to Article ...' }).click();
            await expectPage(page, entry);
            // Choosing alone loaded nothing; the button did.
            assert.deepEqual(page.loaded, [urlOf(KINDS.menu), urlOf(entry.file)]);
            assert.deepEqual(page.errors, []);
            await page.close();
        });
    }
});

describe('drop-down menu without a button', () => {
    test('the list offers the placeholder, then every page, and there is no button', async () => {
        const page = await openTab(KINDS['menu-nobutton']);
        expectMenuOptions(await optionsOf(page));
        assert.equal(await page.locator('input, button').count(), 0);
        await page.close();
    });

    for (const entry of PAGES) {
        test(`choosing "${entry.text}" loads ${entry.file} at once`, async () => {
            const page = await openTab(KINDS['menu-nobutton']);
            await page.locator('select[name="select763"]').selectOption({ label: entry.text });
            await expectPage(page, entry);
            assert.deepEqual(page.loaded, [urlOf(KINDS['menu-nobutton']), urlOf(entry.file)]);
            assert.deepEqual(page.errors, []);
            await page.close();
        });
    }
});

describe('awkward names and titles, served without a charset', () => {
    // The entries a generated page offers, as their text shows.
    async function entryTexts(page, kind) {
        if (kind === 'toc')
            return page.locator('a').evaluateAll((as) => as.map((a) => a.textContent));
        const options = await page.locator('select[name="select763"] option')
            .evaluateAll((os) => os.map((o) => o.textContent));
        assert.equal(options[0], PLACEHOLDER);
        return options.slice(1);
    }

    // Chooses entry i as a visitor does and returns the page it leads to.
    async function follow(page, kind, i) {
        const from = page.url();
        if (kind === 'toc') {
            await page.locator('a').nth(i).click();
        } else {
            await page.locator('select[name="select763"]').selectOption({ index: i + 1 });
            if (kind === 'menu')
                await page.getByRole('button', { name: 'Go to Article ...' }).click();
        }
        await page.waitForURL((url) => url.href !== from, { waitUntil: 'load' });
        return page.locator('body').getAttribute('data-page', { timeout: 2000 }).catch(() => null);
    }

    for (const kind of Object.keys(KINDS)) {
        for (const titles of [false, true]) {
            const name = awkwardPage(kind, titles);
            test(`${kind}${titles ? ' --titles' : ''}: every entry shows its ${titles ? 'title' : 'name'} as text ` +
                 'and leads to its own file; nothing runs', async () => {
                const page = await context.newPage();
                page.errors = [];
                page.on('pageerror', (e) => page.errors.push(String(e)));
                const url = `${origin}/${encodeURIComponent(name)}`;
                await page.goto(url);
                assert.equal(await page.evaluate(() => document.characterSet), 'UTF-8');

                const texts = await entryTexts(page, kind);
                const wanted = AWKWARD.map((e) => (titles ? e.shown : e.file));
                assert.deepEqual([...texts].sort(), [...wanted].sort());
                assert.equal(await page.evaluate(() => window.pwned), undefined);
                if (kind === 'menu')
                    await assert.doesNotReject(page.locator('input[name="B2"]').waitFor());

                for (let i = 0; i < texts.length; ++i) {
                    const entry = AWKWARD[wanted.indexOf(texts[i])];
                    if (i > 0)
                        await page.goto(url);
                    assert.equal(await follow(page, kind, i), entry.mark,
                                 `"${texts[i]}" leads to ${page.url()}, not to ${entry.file}`);
                }
                assert.deepEqual(page.errors, []);
                await page.close();
            });
        }
    }
});
