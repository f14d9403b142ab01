'use strict';
// Scores one camera frame: finds the largest face with the tiny face detector and turns its
// expression probabilities into a sentiment from 0 (unhappy) to 255 (happy).
//
// TensorFlow.js runs on its WebAssembly backend, with the .wasm files read from node_modules:
// the package's default entry needs a native add-on, and nothing is fetched from the network.

const path = require('path');
const jpeg = require('jpeg-js');
const { FrameError } = require('./frameError');
const { readJpegSize } = require('./jpegHeader');
const { shrinkToFit } = require('./shrink');

// Where each expression sits on the scale; the score is their probability-weighted mean.
const EXPRESSION_VALUES = Object.freeze({
  happy: 255,
  surprised: 170,
  neutral: 128,
  sad: 40,
  fearful: 25,
  angry: 15,
  disgusted: 15,
});

const DETECTOR_INPUT_SIZE = 320;
// Below the detector's usual 0.5: a face close to the camera, filling a 299 x 299 frame, often
// scores 0.4-0.5 at input size 320, while pictures without a face stay far below.
const MIN_FACE_SCORE = 0.4;
// The game sends 299 x 299; 1280 still takes a 720p camera picture. A picture larger on either
// side is not a frame of ours: it is refused from its header, before decoding, so no shape can
// reach the backend that it cannot hold (a 1 x 16000 picture of 660 bytes once overran it).
const MAX_FRAME_SIDE = 1280;

let ready = null;
let faceapi = null;
let tf = null;

function modelFolder() {
  return path.join(path.dirname(require.resolve('@vladmandic/face-api/package.json')), 'model');
}

function wasmFolder() {
  return path.join(path.dirname(require.resolve('@tensorflow/tfjs-backend-wasm')), path.sep);
}

/** Loads the backend and both models once; later calls share the same promise. */
function init() {
  if (!ready) {
    ready = (async () => {
      tf = require('@tensorflow/tfjs');
      const wasm = require('@tensorflow/tfjs-backend-wasm');
      faceapi = require('@vladmandic/face-api/dist/face-api.node-wasm.js');
      wasm.setWasmPaths(wasmFolder());
      await tf.setBackend('wasm');
      await tf.ready();
      await faceapi.nets.tinyFaceDetector.loadFromDisk(modelFolder());
      await faceapi.nets.faceExpressionNet.loadFromDisk(modelFolder());
    })();
  }
  return ready;
}

/** Maps expression probabilities to an integer 0..255. */
function sentimentOf(expressions) {
  let total = 0;
  let weight = 0;
  for (const [name, value] of Object.entries(EXPRESSION_VALUES)) {
    const p = Number(expressions[name]) || 0;
    total += p * value;
    weight += p;
  }
  if (weight <= 0) return EXPRESSION_VALUES.neutral;
  return Math.max(0, Math.min(255, Math.round(total / weight)));
}

/**
 * Decodes JPEG bytes to an RGB tensor no larger than the detector's input; throws FrameError
 * for anything that is not a JPEG of an acceptable size.
 */
function decode(bytes) {
  const { width, height } = readJpegSize(bytes);
  if (width > MAX_FRAME_SIDE || height > MAX_FRAME_SIDE) {
    throw new FrameError(`the JPEG image is ${width}x${height}; frames may be at most ${MAX_FRAME_SIDE} on each side`);
  }
  let image;
  try {
    image = jpeg.decode(bytes, {
      useTArray: true,
      formatAsRGBA: false,
      maxResolutionInMP: (MAX_FRAME_SIDE * MAX_FRAME_SIDE) / 1e6,
      maxMemoryUsageInMB: 128,
    });
  } catch (e) {
    throw new FrameError(`the JPEG image could not be decoded: ${e.message}`);
  }
  if (!image.width || !image.height) throw new FrameError('the JPEG image is empty');
  // The header read above and the decoder must agree, or the size check meant nothing.
  if (image.width !== width || image.height !== height) throw new FrameError('the JPEG image is damaged');
  const fitted = shrinkToFit(image, DETECTOR_INPUT_SIZE);
  return tf.tensor3d(fitted.data, [fitted.height, fitted.width, 3], 'int32');
}

/** Bytes the backend holds for tensors and work space; it grows and never shrinks. */
function backendMemoryBytes() {
  return tf ? tf.backend().wasm.HEAPU8.byteLength : 0;
}

/**
 * Scores one JPEG frame. Resolves to { isFaceInView, sentiment }; sentiment is -1 without a
 * face. Rejects with a FrameError for bytes that are not a readable JPEG.
 */
async function scoreJpeg(bytes) {
  await init();
  const tensor = decode(bytes);
  try {
    const options = new faceapi.TinyFaceDetectorOptions({ inputSize: DETECTOR_INPUT_SIZE, scoreThreshold: MIN_FACE_SCORE });
    const faces = await faceapi.detectAllFaces(tensor, options).withFaceExpressions();
    if (!faces.length) return { isFaceInView: false, sentiment: -1 };
    const largest = faces.reduce((a, b) => (b.detection.box.area > a.detection.box.area ? b : a));
    return { isFaceInView: true, sentiment: sentimentOf(largest.expressions) };
  } finally {
    tensor.dispose();
  }
}

module.exports = { init, scoreJpeg, sentimentOf, backendMemoryBytes, FrameError, EXPRESSION_VALUES, MAX_FRAME_SIDE };
