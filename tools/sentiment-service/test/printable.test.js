'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { printable } = require('../src/printable');

test('quotes client text short and escaped, and other values by their type', () => {
  const cases = [
    ['hello', '"hello"'],
    ['two\nlines\r\x1b[31mred\x07', '"two\\x0alines\\x0d\\x1b[31mred\\x07"'],
    ['say "hi" \\', '"say \\"hi\\" \\\\"'],
    ['caf\u00e9 \u2028 \u{1f600}', '"caf\\xe9 \\u2028 \\u{1f600}"'],
    ['x'.repeat(1000000), `"${'x'.repeat(40)}…" (1000000 characters)`],
    [5, '5'],
    [null, 'null'],
    [{ a: 1 }, 'an object'],
    [[1, 2, 3], 'an array of 3'],
    [undefined, 'undefined'],
  ];
  for (const [value, expected] of cases) assert.equal(printable(value), expected);
  assert.equal(printable('abcdef', 3), '"abc…" (6 characters)');
});
