// Titles of pages in the charsets old sites have (windows-1252 declared and
// not, the ISO-8859-1 label, Shift_JIS, KOI8-R, GBK, UTF-16 with its byte
// order mark, UTF-8 with a stray byte after the title, control characters):
// the description korvel-cli --titles writes for each page against the title
// Chromium shows for it, the pages served from 127.0.0.1 as "text/html"
// without a charset.
//
//   KORVEL_CLI=build/cli/korvel-cli KORVEL_CHARSET_PAGES=build/tests/browser/writecharsetpages \
//       node tests/browser/charsets.test.mjs
//
// KORVEL_CHROMIUM overrides the browser (default /usr/bin/chromium). When
// Chromium or playwright-core is missing the run is skipped (exit 77), except
// under CI, where it fails.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import http from 'node:http';

const cli = process.env.KORVEL_CLI;
const writePages = process.env.KORVEL_CHARSET_PAGES;
const chromiumPath = process.env.KORVEL_CHROMIUM || '/usr/bin/chromium';

function missing(reason) {
    if (process.env.CI) {
        console.error(`browser tests cannot run: ${reason}`);
        process.exit(1);
    }
    console.log(`SKIP: ${reason} (run tools/setup-tests.sh)`);
    process.exit(77);
}

for (const [name, program] of [['KORVEL_CLI', cli], ['KORVEL_CHARSET_PAGES', writePages]]) {
    if (!program || !fs.existsSync(program)) {
        console.error(`${name} not found (got "${program ?? ''}")`);
        process.exit(1);
    }
}
if (!fs.existsSync(chromiumPath))
    missing(`no Chromium at ${chromiumPath}`);
let chromium;
try {
    ({ chromium } = await import('playwright-core'));
} catch {
    missing('playwright-core is not installed in tests/browser');
}

// Pages that declare no charset and whose title is valid UTF-8: Korvel reads
// the title as UTF-8 (what its author wrote), while Chromium, given no charset
// by the server, reads the whole page as windows-1252. They are compared with
// the page served as UTF-8.
const UTF8_UNDECLARED = ['utf8-stray-byte.htm', 'declaration-in-comment.htm', 'nul-esc.htm'];
// A declaration after the first 1024 bytes: Korvel looks no further than a
// browser's prescan does, while Chromium also changes its reading when its
// parser meets the declaration later on.
const BEYOND_PRESCAN = ['late-declaration.htm'];

// Serves the folder's files on 127.0.0.1 as "text/html", with the charset of
// the address's "?charset=" only.
async function serve(folder) {
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://host');
        const file = path.join(folder, decodeURIComponent(url.pathname));
        if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
            return;
        }
        const charset = url.searchParams.get('charset');
        response.writeHead(200, { 'Content-Type': `text/html${charset ? `; charset=${charset}` : ''}` })
            .end(fs.readFileSync(file));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return server;
}

// What a tab shows of a title: document.title strips and collapses ASCII
// whitespace. Korvel makes control characters spaces, which the browser
// keeps (a NUL it shows as U+FFFD).
const collapse = (text) => text.replace(/[\t\n\f\r ]+/g, ' ').trim();
const asKorvelShows = (title) => collapse(title.replace(/[\u0000-\u0008\u000B\u000E-\u001F\u007F-\u009F]/g, ' '));

let work;
let server;
let origin;
let context;
const descriptions = new Map(); // page file -> the description korvel-cli wrote, as Chromium reads it

before(async () => {
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-charsets-'));
    const site = path.join(work, 'site');
    fs.mkdirSync(site);
    let run = spawnSync(writePages, [site], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    const toc = path.join(work, 'toc.html');
    run = spawnSync(cli, ['toc', '--titles', '-o', toc, site], { encoding: 'utf8' });
    assert.equal(run.status, 0, `korvel-cli failed: ${run.stderr}`);
    fs.copyFileSync(toc, path.join(site, 'toc.html'));

    server = await serve(site);
    origin = `http://127.0.0.1:${server.address().port}`;
    context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
        executablePath: chromiumPath,
        headless: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    context.setDefaultTimeout(10_000);

    // The table of contents: each link's text is its page's description.
    const page = await context.newPage();
    await page.goto(`${origin}/toc.html`);
    for (const [href, text] of await page.locator('a').evaluateAll(
        (as) => as.map((a) => [a.getAttribute('href'), a.textContent])))
        descriptions.set(decodeURIComponent(href), text);
    await page.close();
});

after(async () => {
    await context?.close();
    await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
    if (work)
        fs.rmSync(work, { recursive: true, force: true });
});

test('every page of the folder has its description in the table of contents', () => {
    const pages = fs.readdirSync(path.join(work, 'site')).filter((f) => f.endsWith('.htm'));
    assert.deepEqual([...descriptions.keys()].sort(), pages.sort());
});

test('each description is the title Chromium shows for its page', async () => {
    const page = await context.newPage();
    const differences = [];
    for (const [file, description] of descriptions) {
        if (BEYOND_PRESCAN.includes(file))
            continue;
        const asUtf8 = UTF8_UNDECLARED.includes(file) ? '?charset=utf-8' : '';
        await page.goto(`${origin}/${encodeURIComponent(file)}${asUtf8}`);
        let shown = await page.evaluate(() => document.title);
        if (file.startsWith('nul-'))
            shown = shown.replace(/\uFFFD/g, ' ');
        if (asKorvelShows(shown) !== collapse(description)) {
            const charset = await page.evaluate(() => document.characterSet);
            differences.push(`${file}: Korvel "${description}", Chromium "${shown}" (read as ${charset})`);
        }
    }
    await page.close();
    assert.deepEqual(differences, []);
});
