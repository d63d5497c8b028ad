// The modern pages korvel-cli writes (--style modern), and the navigation
// block (--fragment) included in a host page, checked the way accessibility
// auditors check a page: axe-core's WCAG 2.0/2.1/2.2 A and AA rules in light
// and in dark colour scheme, a walk with the keyboard alone, a visit with
// JavaScript turned off, and the Nu HTML Checker. The sitemap of the same
// folder is checked against the protocol's schema and every address in it is
// fetched. Pages are served by a small HTTP server on 127.0.0.1 that sends
// "text/html" without a charset.
//
//   KORVEL_CLI=build/cli/korvel-cli node tests/browser/modern.test.mjs
//
// KORVEL_CHROMIUM overrides the browser (default /usr/bin/chromium). A
// missing Chromium, playwright-core, axe-core, Java (for the Nu checker) or
// xmllint skips what needs it (exit 77 when nothing can run), except under CI,
// where it fails: tools/setup-tests.sh installs them all.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { AWKWARD, serveFolder, tabTo as tabToShared } from './awkward.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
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

// A tool only some tests need: under CI its absence fails them, elsewhere it
// skips them.
function optional(found, reason) {
    if (found)
        return false;
    if (process.env.CI)
        throw new Error(`${reason} (tools/setup-tests.sh installs it)`);
    return `${reason} (run tools/setup-tests.sh)`;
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
const has = (program) => spawnSync(program, ['--version'], { stdio: 'ignore' }).error === undefined;
const vnuJar = path.join(here, 'node_modules', 'vnu-jar', 'build', 'dist', 'vnu.jar');
const noVnu = optional(fs.existsSync(vnuJar) && spawnSync('java', ['-version']).status === 0,
                       'the Nu HTML Checker (vnu-jar and Java) is not installed');
const noXmllint = optional(has('xmllint'), 'xmllint is not installed');

const KINDS = ['toc', 'menu', 'menu-nobutton'];
const WCAG = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];
const TITLE = 'Pages & more <of ours>';

// The generated files: a modern page of each kind with the names and with the
// titles as descriptions, and a host page (in the way a server-side include
// puts it there) holding the navigation block of each kind.
const pageName = (kind, titles) => `~modern-${titles ? 'titles' : 'names'}-${kind}.html`;
const hostName = (kind) => `~host-${kind}.html`;
const PAGES = [
    ...KINDS.flatMap((kind) => [false, true].map((titles) => ({ kind, titles, name: pageName(kind, titles) }))),
    ...KINDS.map((kind) => ({ kind, titles: true, name: hostName(kind), host: true })),
];

// The host page around an included block: its own look, a list and a
// disclosure of its own that the block's style must not touch.
const hostPage = (block) => `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>A page that includes the navigation block</title>
<style>
:root{color-scheme:light dark}
body{background:#fdfdf8;color:#202020;font-family:serif}
a{color:#1a4f8b}
@media (prefers-color-scheme:dark){body{background:#1c1c1c;color:#f0f0f0}a{color:#9cc3ff}}
</style>
</head>
<body>
<header><p>The site's header</p></header>
<main>
<h1>Host page</h1>
${block}<ul id="host-list"><li>The host's own list</li></ul>
<details id="host-details"><summary>The host's own disclosure</summary><p>Text</p></details>
</main>
</body>
</html>
`;

let work;
let awkward;
let server;
let origin;
let browser;
let sitemap;  // the sitemap of the awkward pages, with the server's address

const run = (args) => {
    const r = spawnSync(cli, args, { encoding: 'utf8' });
    assert.equal(r.status, 0, `korvel-cli ${args.join(' ')} failed: ${r.stderr}`);
    assert.equal(r.stderr, '');
    return r;
};

before(async () => {
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-modern-'));
    awkward = path.join(work, 'awkward');
    const generated = path.join(work, 'generated');
    fs.mkdirSync(awkward);
    fs.mkdirSync(generated);
    server = await serveFolder(awkward);
    origin = `http://127.0.0.1:${server.address().port}`;
    for (const e of AWKWARD) {
        fs.writeFileSync(path.join(awkward, e.file),
                         `<html><head><meta charset="utf-8"><title>${e.title}</title></head>\n` +
                         `<body data-page="${e.mark}"><p>${e.mark}</p></body></html>\n`);
    }
    for (const kind of KINDS) {
        for (const titles of [false, true]) {
            run([kind, '--style', 'modern', '--title', TITLE, ...(titles ? ['--titles'] : []),
                 '-o', path.join(generated, pageName(kind, titles)), awkward]);
        }
        const block = run([kind, '--style', 'modern', '--fragment', '--titles', awkward]).stdout;
        fs.writeFileSync(path.join(generated, hostName(kind)), hostPage(block));
    }
    // The sitemap before the generated pages join the folder. The folder's
    // address is given without its "/": korvel-cli adds it.
    sitemap = path.join(generated, 'sitemap.xml');
    run(['sitemap', '--base', origin, '-o', sitemap, awkward]);
    for (const p of PAGES)
        fs.copyFileSync(path.join(generated, p.name), path.join(awkward, p.name));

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

// A tab of a fresh context, with the page loaded; it records script errors.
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

// The entries a page offers as their text shows and where each leads, in
// page order (the script's form lists the same links as options).
const expectedTexts = (titles) => AWKWARD.map((e) => (titles ? e.shown : e.file));
const entryFor = (titles, text) => AWKWARD[expectedTexts(titles).indexOf(text)];

async function axeViolations(page) {
    await page.addScriptTag({ content: axeSource });
    const results = await page.evaluate(
        (tags) => window.axe.run(document, { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] }),
        WCAG);
    return results.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
}

describe('axe-core, WCAG 2.0/2.1/2.2 A and AA', () => {
    for (const p of PAGES) {
        for (const colorScheme of ['light', 'dark']) {
            test(`${p.name}, ${colorScheme}: no violations`, async () => {
                const page = await open(p.name, { colorScheme });
                assert.equal(await page.evaluate(() => document.characterSet), 'UTF-8');
                assert.equal(await page.evaluate(() => document.compatMode), 'CSS1Compat');
                assert.deepEqual(await axeViolations(page), []);
                if (p.kind === 'menu-nobutton') {
                    // Open, too: the links then show.
                    await page.locator('.korvel-nav summary').click();
                    assert.deepEqual(await axeViolations(page), []);
                }
                assert.equal(await page.evaluate(() => window.pwned), undefined);
                assert.deepEqual(page.errors, []);
                await close(page);
            });
        }
    }
});

const tabTo = (page, wanted) => tabToShared(page, wanted, AWKWARD.length + 6);

async function expectMark(page, from, entry) {
    await page.waitForURL((url) => url.href !== from, { waitUntil: 'load' });
    assert.equal(await page.locator('body').getAttribute('data-page'), entry.mark,
                 `the keyboard led to ${page.url()}, not to ${entry.file}`);
}

describe('keyboard alone reaches every entry; a choice alone never leaves the page', () => {
    for (const p of PAGES.filter((p) => p.titles)) {
        test(p.name, async () => {
            const page = await open(p.name);
            const from = page.url();
            // The addresses in page order, as the links (or the options) hold them.
            const targets = await page.locator(p.kind === 'menu' ? '.korvel-nav option' : '.korvel-nav a')
                .evaluateAll((es) => es.map((e) => ({ href: e.href ?? e.value, text: e.textContent })));
            assert.deepEqual(targets.map((t) => t.text).sort(), expectedTexts(true).sort());
            for (let i = 0; i < targets.length; ++i) {
                const entry = entryFor(true, targets[i].text);
                if (i > 0)
                    await page.goto(from);
                if (p.kind === 'toc') {
                    await tabTo(page, `a:${targets[i].href}`);
                    await page.keyboard.press('Enter');
                } else if (p.kind === 'menu') {
                    await tabTo(page, 'select');
                    for (let k = 0; k < i; ++k)
                        await page.keyboard.press('ArrowDown');
                    assert.equal(await page.locator('.korvel-nav select').inputValue(), targets[i].href);
                    assert.equal(page.url(), from, 'choosing alone left the page');
                    await tabTo(page, 'button');
                    await page.keyboard.press(i % 2 ? 'Space' : 'Enter');
                } else {
                    await tabTo(page, 'summary');
                    await page.keyboard.press(i % 2 ? 'Space' : 'Enter');
                    assert.equal(await page.locator('.korvel-nav details').getAttribute('open'), '');
                    assert.equal(page.url(), from, 'opening the list left the page');
                    await tabTo(page, `a:${targets[i].href}`);
                    await page.keyboard.press('Enter');
                }
                await expectMark(page, from, entry);
            }
            assert.deepEqual(page.errors, []);
            await close(page);
        });
    }
});

describe('with JavaScript off every link is there', () => {
    for (const p of PAGES) {
        test(p.name, async () => {
            const page = await open(p.name, { javaScriptEnabled: false });
            const links = await page.locator('.korvel-nav a').evaluateAll(
                (as) => as.map((a) => ({ href: a.href, text: a.textContent })));
            assert.deepEqual(links.map((l) => l.text).sort(), expectedTexts(p.titles).sort());
            for (const link of links) {
                const entry = entryFor(p.titles, link.text);
                assert.equal(decodeURIComponent(new URL(link.href).pathname), `/${entry.file}`);
            }
            await close(page);
        });
    }
});

describe('the navigation block in a host page', () => {
    test('its style stays inside it: the host\'s own list and disclosure keep their look', async () => {
        const page = await open(hostName('menu-nobutton'));
        const look = (selector) => page.locator(selector).evaluate((e) => {
            const s = getComputedStyle(e);
            return { list: s.listStyleType, padding: s.paddingLeft, border: s.borderTopStyle };
        });
        assert.equal((await look('#host-list')).list, 'disc');
        assert.notEqual((await look('#host-list')).padding, '0px');
        assert.equal((await look('#host-details summary')).border, 'none');
        assert.equal((await look('.korvel-nav ul')).list, 'none');
        assert.equal((await look('.korvel-nav summary')).border, 'solid');
        await close(page);
    });

    test('the menu\'s script turns only its own list into the form', async () => {
        const page = await open(hostName('menu'));
        assert.equal(await page.locator('.korvel-nav form select option').count(), AWKWARD.length);
        assert.equal(await page.locator('#host-list li').count(), 1);
        assert.equal(await page.getByLabel('Select a page').count(), 1);
        await close(page);
    });
});

describe('the Nu HTML Checker', () => {
    test('every modern page and host page is valid HTML, with no warnings', { skip: noVnu }, () => {
        const files = PAGES.map((p) => path.join(awkward, p.name));
        const r = spawnSync('java', ['-jar', vnuJar, '--format', 'json', '--stdout', ...files],
                            { encoding: 'utf8', maxBuffer: 16 << 20 });
        assert.notEqual(r.status, null, `vnu did not run: ${r.error ?? r.stderr}`);
        const messages = JSON.parse(r.stdout).messages
            .filter((m) => m.type !== 'info' || m.subType === 'warning')
            .map((m) => `${decodeURIComponent(path.basename(m.url ?? ''))}:${m.lastLine}: ${m.type}: ${m.message}`);
        assert.deepEqual(messages, []);
    });
});

describe('sitemap', () => {
    test('validates against the protocol\'s schema, and every address leads to its own page',
         { skip: noXmllint }, async () => {
        const lint = spawnSync('xmllint', ['--noout', '--schema', path.join(here, 'sitemap.xsd'), sitemap],
                               { encoding: 'utf8' });
        assert.equal(lint.status, 0, lint.stderr);
        const xml = fs.readFileSync(sitemap, 'utf8');
        const locs = [...xml.matchAll(/<loc>([^<]*)<\/loc>/g)].map((m) => m[1]
            .replace(/&apos;/g, "'").replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>')
            .replace(/&amp;/g, '&'));
        assert.equal(locs.length, AWKWARD.length);
        assert.equal([...xml.matchAll(/<lastmod>\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ<\/lastmod>/g)].length, AWKWARD.length);
        const marks = [];
        for (const loc of locs) {
            const response = await fetch(loc);
            assert.equal(response.status, 200, loc);
            marks.push((await response.text()).match(/data-page="([^"]*)"/)[1]);
        }
        assert.deepEqual(marks.sort(), AWKWARD.map((e) => e.mark).sort());
    });
});
