'use strict';
// Real faces through the real models: the sample pictures that ship with the face-api package,
// each cut to one face as a webcam would frame it and sent at the game's 299 x 299.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const scorer = require('../src/scorer');
const { SAMPLES, gameFrame, noFaceFrame } = require('./helpers');

const sample = (name) => path.join(SAMPLES, name);

test('scores faces by their expression and finds no face where there is none', async () => {
  const cases = [
    { name: 'happy face', frame: gameFrame(sample('sample3.jpg'), [866, 80, 600, 600]), min: 200, max: 255 },
    { name: 'sad face', frame: gameFrame(sample('sample2.jpg'), [1304, 58, 500, 500]), min: 0, max: 80 },
    { name: 'neutral face', frame: gameFrame(sample('sample6.jpg'), [977, 208, 560, 560]), min: 90, max: 170 },
    { name: 'group photo', frame: gameFrame(sample('sample1.jpg')), min: 0, max: 255 },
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

test('refuses bytes that are not a readable JPEG', async () => {
  for (const bytes of [Buffer.from('not an image'), Buffer.from([0xff, 0xd8, 0xff, 0x00, 1, 2]), Buffer.alloc(0)]) {
    await assert.rejects(scorer.scoreJpeg(bytes), scorer.FrameError);
  }
});
