// The awkward names and titles every browser test uses.

// Pages whose names and titles a browser would otherwise take for URL syntax
// or markup. title is the text between the page's title tags; shown is what
// a browser shows for it. A page whose name or title ran as a script sets
// window.pwned.
export const AWKWARD = [
    { file: 'a#b.htm', title: 'Hash &amp; more', shown: 'Hash & more' },
    { file: 'why?.htm', title: 'Why?' },
    { file: '50%.htm', title: 'Fifty per cent' },
    { file: '%41.htm', title: 'Percent, four, one' },
    { file: 'q"uote.htm', title: 'He said "hi"' },
    { file: 'back\\slash.htm', title: 'Back\\slash' },
    { file: 'café.htm', title: 'Café crème' },
    { file: '日本語.htm', title: '日本語のページ' },
    { file: '<img src=x onerror=window.pwned=1>.htm', title: 'Using <textarea> in forms' },
    { file: 'x<b>y.htm', title: '<script>window.pwned=2</script>' },
    { file: 'javascript:window.pwned=3.htm', title: 'A colon' },
    { file: ' both ends.htm ', title: 'Spaces' },
    { file: 'a&copy.htm', title: 'Copy &copy; sign', shown: 'Copy © sign' },
    { file: "Tom & Jerry's (old).htm", title: 'Tom &amp; Jerry', shown: 'Tom & Jerry' },
].map((e, i) => ({ ...e, shown: e.shown ?? e.title, mark: `p${i}` }));
