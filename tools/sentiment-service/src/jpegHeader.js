'use strict';
// Reads a JPEG's picture size from its frame header, so a frame can be refused for its size
// before anything is decoded: a few hundred bytes can announce a picture of 65535 x 65535.

const { FrameError } = require('./frameError');

// Start-of-frame markers of every coding process (0xc4 DHT, 0xc8 JPG and 0xcc DAC share the range).
const START_OF_FRAME = new Set([0xc0, 0xc1, 0xc2, 0xc3, 0xc5, 0xc6, 0xc7, 0xc9, 0xca, 0xcb, 0xcd, 0xce, 0xcf]);
const START_OF_SCAN = 0xda;
const END_OF_IMAGE = 0xd9;

/** Markers without a length: TEM and the restart markers. */
function standsAlone(marker) {
  return marker === 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

/**
 * Returns { width, height } of the JPEG in `bytes` from its one frame header, read up to the
 * first scan; throws FrameError when there is none, or more than one (a decoder might size
 * its memory by another).
 */
function readJpegSize(bytes) {
  if (bytes.length < 4 || bytes[0] !== 0xff || bytes[1] !== 0xd8) throw new FrameError('the frame is not a JPEG image');
  let size = null;
  let at = 2;
  while (at < bytes.length) {
    if (bytes[at] !== 0xff) throw new FrameError('the JPEG image is damaged before its first scan');
    // Any number of 0xff may pad before a marker.
    while (at < bytes.length && bytes[at] === 0xff) at += 1;
    if (at >= bytes.length) break;
    const marker = bytes[at];
    at += 1;
    if (standsAlone(marker)) continue;
    if (marker === START_OF_SCAN || marker === END_OF_IMAGE) break;
    if (at + 2 > bytes.length) break;
    const length = bytes.readUInt16BE(at);
    if (length < 2) throw new FrameError('the JPEG image is damaged before its first scan');
    if (START_OF_FRAME.has(marker)) {
      if (size) throw new FrameError('the JPEG image has more than one frame header');
      if (length < 8 || at + 7 > bytes.length) break;
      size = { height: bytes.readUInt16BE(at + 3), width: bytes.readUInt16BE(at + 5) };
      if (!size.width || !size.height) throw new FrameError('the JPEG image is empty');
    }
    at += length;
  }
  if (!size) throw new FrameError('the JPEG image has no frame header');
  return { width: size.width, height: size.height };
}

module.exports = { readJpegSize };
