'use strict';
// Text from a client goes into the log and into error answers only as a short, escaped quote:
// a megabyte-long name must not grow the log by a megabyte, and control characters or terminal
// escapes must not reach a terminal that shows the log, nor start a forged log line.

const DEFAULT_LIMIT = 40;

function escapeCodePoint(cp) {
  if (cp === 0x22) return '\\"';
  if (cp === 0x5c) return '\\\\';
  if (cp >= 0x20 && cp < 0x7f) return String.fromCodePoint(cp);
  if (cp < 0x100) return `\\x${cp.toString(16).padStart(2, '0')}`;
  if (cp < 0x10000) return `\\u${cp.toString(16).padStart(4, '0')}`;
  return `\\u{${cp.toString(16)}}`;
}

/**
 * Quotes `value` for a log line: non-text values by their type, text cut to `limit` code
 * points with everything outside printable ASCII escaped, and the full length said when cut.
 */
function printable(value, limit = DEFAULT_LIMIT) {
  if (typeof value !== 'string') {
    if (value === null) return 'null';
    if (Array.isArray(value)) return `an array of ${value.length}`;
    if (typeof value === 'object') return 'an object';
    if (typeof value === 'number' || typeof value === 'boolean') return String(value);
    return typeof value;
  }
  let out = '"';
  let count = 0;
  for (const ch of value) {
    if (count === limit) return `${out}…" (${value.length} characters)`;
    out += escapeCodePoint(ch.codePointAt(0));
    count += 1;
  }
  return `${out}"`;
}

module.exports = { printable };
