'use strict';
// Real faces through the real models: the sample pictures that ship with the face-api package,
// each cut to one face as a webcam would frame it and sent at the game's 299 x 299.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const jpeg = require('jpeg-js');
const scorer = require('../src/scorer');
const { shrinkToFit } = require('../src/shrink');
const { SAMPLES, gameFrame, noFaceFrame } = require('./helpers');

const sample = (name) => path.join(SAMPLES, name);

test('scores faces by their expression and finds no face where there is none', async () => {
  const cases = [
    { name: 'happy face', frame: gameFrame(sample('sample3.jpg'), [866, 80, 600, 600]), min: 200, max: 255 },
    { name: 'sad face', frame: gameFrame(sample('sample2.jpg'), [1304, 58, 500, 500]), min: 0, max: 80 },
    { name: 'neutral face', frame: gameFrame(sample('sample6.jpg'), [977, 208, 560, 560]), min: 90, max: 170 },
    { name: 'group photo', frame: gameFrame(sample('sample1.jpg')), min: 0, max: 255 },
    // Far bigger than a game frame: shrunk before the detector, and still found.
    { name: 'happy face at 1280', frame: gameFrame(sample('sample3.jpg'), [866, 80, 600, 600], 1280), min: 200, max: 255 },
  ];
  for (const c of cases) {
    const result = await scorer.scoreJpeg(c.frame);
    assert.equal(result.isFaceInView, true, c.name);
    assert.ok(Number.isInteger(result.sentiment), c.name);
    assert.ok(result.sentiment >= c.min && result.sentiment <= c.max, `${c.name}: ${result.sentiment}`);
  }
  assert.deepEqual(await scorer.scoreJpeg(noFaceFrame()), { isFaceInView: false, sentiment: -1 });
});

test('maps expressions onto 0..255 with happy high, neutral in the middle and the unhappy ones low', () => {
  assert.equal(scorer.sentimentOf({ happy: 1 }), 255);
  assert.equal(scorer.sentimentOf({ neutral: 1 }), 128);
  for (const unhappy of ['sad', 'angry', 'fearful', 'disgusted']) {
    assert.ok(scorer.sentimentOf({ [unhappy]: 1 }) < 64, unhappy);
  }
  assert.equal(scorer.sentimentOf({ happy: 0.5, sad: 0.5 }), Math.round((255 + 40) / 2));
  assert.equal(scorer.sentimentOf({}), 128, 'no probabilities: neutral');
});

/** A real 16 x 8 JPEG with its frame header given twice: which size would a decoder use? */
function twoFrameHeaders() {
  const bytes = Buffer.from(jpeg.encode({ data: Buffer.alloc(16 * 8 * 4, 1), width: 16, height: 8 }, 75).data);
  let at = 2;
  while (!(bytes[at] === 0xff && bytes[at + 1] === 0xc0)) at += 1;
  const end = at + 2 + bytes.readUInt16BE(at + 2);
  return Buffer.concat([bytes.subarray(0, end), bytes.subarray(at, end), bytes.subarray(end)]);
}

test('refuses bytes that are not a readable JPEG', async () => {
  const cases = [
    [Buffer.from('not an image'), 'not a JPEG'],
    [Buffer.from([0xff, 0xd8, 0xff, 0x00, 1, 2]), 'no frame header'],
    [Buffer.alloc(0), 'not a JPEG'],
    [twoFrameHeaders(), 'more than one frame header'],
  ];
  for (const [bytes, reason] of cases) {
    await assert.rejects(scorer.scoreJpeg(bytes), (e) => e instanceof scorer.FrameError && e.message.includes(reason), reason);
  }
});

/** A plain grey JPEG of width x height: a few hundred bytes however large it claims to be. */
function greyJpeg(width, height) {
  return jpeg.encode({ data: Buffer.alloc(width * height * 4, 100), width, height }, 75).data;
}

test('refuses a picture larger than the bound on either side, from its header, and scores the next', async () => {
  for (const [width, height] of [[1, 16000], [16000, 1], [1281, 1], [1, 1281], [4096, 4096]]) {
    await assert.rejects(scorer.scoreJpeg(greyJpeg(width, height)),
      (e) => e instanceof scorer.FrameError && e.message.includes(`${width}x${height}`) &&
        e.message.includes(`at most ${scorer.MAX_FRAME_SIDE}`), `${width}x${height}`);
  }
  assert.deepEqual(await scorer.scoreJpeg(noFaceFrame()), { isFaceInView: false, sentiment: -1 });
});

test('needs no more backend memory for pictures at the bound, of any shape, than for game frames', async () => {
  await scorer.scoreJpeg(noFaceFrame());
  await scorer.scoreJpeg(noFaceFrame(320));
  const before = scorer.backendMemoryBytes();
  const side = scorer.MAX_FRAME_SIDE;
  for (const [width, height] of [[side, side], [1, side], [side, 1], [side, 3], [side / 2, side]]) {
    await scorer.scoreJpeg(greyJpeg(width, height));
  }
  // A picture that reached the backend unshrunk would need at least this much for itself alone.
  const onePicture = side * side * 3 * 4;
  const grown = scorer.backendMemoryBytes() - before;
  assert.ok(grown < onePicture, `the backend grew by ${grown} bytes`);
});

test('shrinks a picture by averaging to fit a square, keeping its aspect', () => {
  // 4 x 2 RGB: each 2 x 2 block averages to one pixel.
  const image = { width: 4, height: 2, data: Uint8Array.from([
    0, 0, 0, 10, 10, 10, 100, 0, 0, 100, 0, 0,
    20, 20, 20, 30, 30, 30, 0, 50, 0, 0, 50, 200,
  ]) };
  assert.deepEqual(shrinkToFit(image, 2), { width: 2, height: 1, data: Uint8Array.from([15, 15, 15, 50, 25, 50]) });
  assert.equal(shrinkToFit(image, 4), image, 'a picture that fits is left alone');
  const tall = shrinkToFit({ width: 1, height: 1000, data: new Uint8Array(3000).fill(7) }, 320);
  assert.deepEqual([tall.width, tall.height, tall.data.every((v) => v === 7)], [1, 320, true]);
});
