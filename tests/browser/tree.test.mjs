// A site tree: pages three folders deep, folder names a browser could take
// for URL syntax, and a page named "none" (the classic menus' "no page"
// value). korvel-cli --recursive --titles writes every kind of page in both
// styles into the tree's top folder; each is opened from a small HTTP server
// on 127.0.0.1 that sends "text/html" without a charset, and every entry is
// followed as a visitor would (a click on the link, a choice in the menu and
// the button) to the page it names. The modern contents page nests as the
// folders do, the modern menu groups each folder's pages, every entry of the
// nested modern pages is reached and followed with the keyboard alone, and
// axe-core finds nothing in them, light or dark.
//
//   KORVEL_CLI=build/cli/korvel-cli node tests/browser/tree.test.mjs
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { serveFolder, tabTo as tabToShared } from './awkward.mjs';

const require = createRequire(import.meta.url);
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
let axeSource;
try {
    ({ chromium } = await import('playwright-core'));
    axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
} catch {
    missing('playwright-core or axe-core is not installed in tests/browser');
}

const WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
const PLACEHOLDER = 'Select a page and go';

// The tree's pages: path below the top folder, title, and the mark the page
// shows. "guide #1" has an index page, which names the folder in the modern
// pages.
const PAGES = [
    { file: 'a.htm', title: 'Page A' },
    { file: 'index.htm', title: 'Home' },
    { file: 'none', title: 'Nothing but a name' },
    { file: 'guide #1/index.html', title: 'The Guide' },
    { file: 'guide #1/intro.htm', title: 'Introduction' },
    { file: 'guide #1/50% off/deep.htm', title: 'Deep down' },
    { file: 'guide #1/50% off/café?/leaf.htm', title: 'A leaf' },
    { file: 'news/2025/jan.htm', title: 'January' },
    { file: '.hidden/secret.htm', title: 'Hidden', hidden: true },
].map((p, i) => ({ ...p, mark: `page${i}` }));
const LISTED = PAGES.filter((p) => !p.hidden);

// The modern contents page's nesting: an entry is its title, a folder is
// [its name or its index page's title, its items].
const NESTING = [
    'Page A',
    'Home',
    'Nothing but a name',
    ['The Guide', ['Introduction', ['50% off', ['Deep down', ['café?', ['A leaf']]]]]],
    ['news', [['2025', ['January']]]],
];
// The modern menu's groups, in order: each folder's pages under the path of
// folder names (or index titles) down to it; top-level pages stand alone.
const GROUPS = [
    ['', ['Page A', 'Home', 'Nothing but a name']],
    ['The Guide', ['The Guide', 'Introduction']],
    ['The Guide / 50% off', ['Deep down']],
    ['The Guide / 50% off / café?', ['A leaf']],
    ['news / 2025', ['January']],
];

const STYLES = ['classic', 'modern'];
const KINDS = ['toc', 'menu', 'menu-nobutton'];
const pageName = (style, kind) => `~${style}-${kind}.html`;

let work;    // scratch folder of this run
let site;    // the tree, with the generated pages at its top
let server;  // serves site on 127.0.0.1
let origin;  // its address
let browser;

before(async () => {
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-tree-'));
    site = path.join(work, 'site');
    for (const p of PAGES) {
        fs.mkdirSync(path.join(site, path.dirname(p.file)), { recursive: true });
        fs.writeFileSync(path.join(site, p.file),
                         `<html><head><meta charset="utf-8"><title>${p.title}</title></head>\n` +
                         `<body data-page="${p.mark}"><p>${p.title}</p></body></html>\n`);
    }
    const generated = path.join(work, 'generated');
    fs.mkdirSync(generated);
    for (const style of STYLES) {
        for (const kind of KINDS) {
            const out = path.join(generated, pageName(style, kind));
            const run = spawnSync(cli, [kind, '--recursive', '--titles', '--mask', '*.htm*;none', '--style', style,
                                        '-o', out, site], { encoding: 'utf8' });
            assert.equal(run.status, 0, `korvel-cli ${kind} --style ${style} failed: ${run.stderr}`);
            assert.equal(run.stderr, '');
        }
    }
    for (const style of STYLES) {
        for (const kind of KINDS)
            fs.copyFileSync(path.join(generated, pageName(style, kind)), path.join(site, pageName(style, kind)));
    }
    server = await serveFolder(site);
    origin = `http://127.0.0.1:${server.address().port}`;
    browser = await chromium.launch({
        executablePath: chromiumPath,
        headless: true,
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
});

after(async () => {
    await browser?.close();
    await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
    if (work)
        fs.rmSync(work, { recursive: true, force: true });
});

const urlOf = (name) => `${origin}/${encodeURIComponent(name)}`;

async function open(name, options = {}) {
    const context = await browser.newContext(options);
    context.setDefaultTimeout(10_000);
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(String(e)));
    await page.goto(urlOf(name));
    return page;
}

async function close(page) {
    await page.context().close();
}

// The entries a page offers, as their text shows, in page order.
async function entryTexts(page, style, kind) {
    if (kind === 'toc' || (style === 'modern' && kind === 'menu-nobutton'))
        return page.locator('a').evaluateAll((as) => as.map((a) => a.textContent));
    const options = await page.locator('select option').evaluateAll((os) => os.map((o) => o.textContent));
    if (style === 'classic') {
        assert.equal(options[0], PLACEHOLDER);
        return options.slice(1);
    }
    return options;
}

// Chooses entry i as a visitor does; resolves to the mark of the page it
// leads to.
async function follow(page, style, kind, i) {
    const from = page.url();
    if (kind === 'toc') {
        await page.locator('a').nth(i).click();
    } else if (style === 'modern' && kind === 'menu-nobutton') {
        await page.locator('summary').click();
        await page.locator('a').nth(i).click();
    } else if (style === 'modern') {
        await page.locator('select').selectOption({ index: i });
        await page.getByRole('button', { name: 'Go' }).click();
    } else {
        await page.locator('select[name="select763"]').selectOption({ index: i + 1 });
        if (kind === 'menu')
            await page.getByRole('button', { name: 'Go to Article ...' }).click();
    }
    await page.waitForURL((url) => url.href !== from, { waitUntil: 'load' });
    return page.locator('body').getAttribute('data-page', { timeout: 2000 }).catch(() => null);
}

describe('every entry reaches its page', () => {
    for (const style of STYLES) {
        for (const kind of KINDS) {
            test(`${style} ${kind}: every entry leads to its own file`, async () => {
                const name = pageName(style, kind);
                const page = await open(name);
                const texts = await entryTexts(page, style, kind);
                assert.deepEqual([...texts].sort(), LISTED.map((p) => p.title).sort());
                for (let i = 0; i < texts.length; ++i) {
                    const entry = LISTED.find((p) => p.title === texts[i]);
                    if (i > 0)
                        await page.goto(urlOf(name));
                    assert.equal(await follow(page, style, kind, i), entry.mark,
                                 `"${texts[i]}" leads to ${page.url()}, not to ${entry.file}`);
                }
                assert.deepEqual(page.errors, []);
                await close(page);
            });
        }
    }
});

describe('the modern pages nest as the folders do', () => {
    test('contents: one list per folder, a folder named by its index page', async () => {
        const page = await open(pageName('modern', 'toc'));
        const nesting = await page.locator('nav > ul').evaluate((top) => {
            const walk = (list) => [...list.children].map((item) => {
                const link = item.querySelector(':scope > a');
                const sub = item.querySelector(':scope > ul');
                const label = link ? link.textContent : item.firstChild.textContent.trim();
                return sub ? [label, walk(sub)] : label;
            });
            return walk(top);
        });
        assert.deepEqual(nesting, NESTING);
        await close(page);
    });

    test('menu with a button: the form groups each folder\'s pages', async () => {
        const page = await open(pageName('modern', 'menu'));
        const groups = await page.locator('select').evaluate((select) => {
            const out = [];
            for (const child of select.children) {
                if (child.tagName === 'OPTION') {
                    if (!out.length || out[out.length - 1][0] !== '')
                        out.push(['', []]);
                    out[out.length - 1][1].push(child.textContent);
                } else {
                    out.push([child.label, [...child.children].map((o) => o.textContent)]);
                }
            }
            return out;
        });
        assert.deepEqual(groups, GROUPS);
        await close(page);
    });
});

const tabTo = (page, wanted) => tabToShared(page, wanted, LISTED.length + 6);

describe('the nested modern pages with the keyboard alone', () => {
    for (const kind of KINDS) {
        test(`${kind}: every entry, in its folder's list or group, is reached and followed`, async () => {
            const name = pageName('modern', kind);
            const page = await open(name);
            const from = page.url();
            const targets = await page.locator(kind === 'menu' ? '.korvel-nav option' : '.korvel-nav a')
                .evaluateAll((es) => es.map((e) => ({ href: e.href ?? e.value, text: e.textContent })));
            assert.deepEqual(targets.map((t) => t.text).sort(), LISTED.map((p) => p.title).sort());
            for (let i = 0; i < targets.length; ++i) {
                const entry = LISTED.find((p) => p.title === targets[i].text);
                if (i > 0)
                    await page.goto(from);
                if (kind === 'toc') {
                    await tabTo(page, `a:${targets[i].href}`);
                    await page.keyboard.press('Enter');
                } else if (kind === 'menu') {
                    // The arrows step over the groups' labels to the next page.
                    await tabTo(page, 'select');
                    for (let k = 0; k < i; ++k)
                        await page.keyboard.press('ArrowDown');
                    assert.equal(await page.locator('.korvel-nav select').inputValue(), targets[i].href);
                    assert.equal(page.url(), from, 'choosing alone left the page');
                    await tabTo(page, 'button');
                    await page.keyboard.press('Enter');
                } else {
                    await tabTo(page, 'summary');
                    await page.keyboard.press('Enter');
                    await tabTo(page, `a:${targets[i].href}`);
                    await page.keyboard.press('Enter');
                }
                await page.waitForURL((url) => url.href !== from, { waitUntil: 'load' });
                assert.equal(await page.locator('body').getAttribute('data-page'), entry.mark,
                             `the keyboard led to ${page.url()}, not to ${entry.file}`);
            }
            assert.deepEqual(page.errors, []);
            await close(page);
        });
    }
});

async function axeViolations(page) {
    await page.addScriptTag({ content: axeSource });
    const results = await page.evaluate(
        (tags) => window.axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] }),
        WCAG);
    return results.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

describe('axe-core on the nested modern pages', () => {
    for (const kind of KINDS) {
        for (const colorScheme of ['light', 'dark']) {
            test(`${kind}, ${colorScheme}: no violations`, async () => {
                const page = await open(pageName('modern', kind), { colorScheme });
                if (kind === 'menu-nobutton')
                    await page.locator('summary').click();
                assert.deepEqual(await axeViolations(page), []);
                assert.deepEqual(page.errors, []);
                await close(page);
            });
        }
    }
});
