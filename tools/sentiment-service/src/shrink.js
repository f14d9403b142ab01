'use strict';
// Shrinks a decoded picture to fit a square of a given side before it reaches the detector,
// which scales its input to that side anyway: the backend's memory then follows the detector's
// size, not the picture's, and memory it takes once is never given back.

/**
 * Returns { data, width, height } of the RGB picture `image` ({ data: 3 bytes a pixel, width,
 * height }) shrunk by averaging to fit maxSide x maxSide with its aspect kept; a picture that
 * already fits is returned as it is.
 */
function shrinkToFit(image, maxSide) {
  const { width, height, data } = image;
  if (width <= maxSide && height <= maxSide) return image;
  const scale = maxSide / Math.max(width, height);
  const outWidth = Math.max(1, Math.round(width * scale));
  const outHeight = Math.max(1, Math.round(height * scale));
  const out = new Uint8Array(outWidth * outHeight * 3);
  const sums = new Float64Array(outWidth * 3);
  const columnStart = new Int32Array(outWidth + 1);
  for (let x = 0; x <= outWidth; x += 1) columnStart[x] = Math.floor((x * width) / outWidth);
  for (let y = 0; y < outHeight; y += 1) {
    const rowFrom = Math.floor((y * height) / outHeight);
    const rowTo = Math.max(rowFrom + 1, Math.floor(((y + 1) * height) / outHeight));
    sums.fill(0);
    for (let row = rowFrom; row < rowTo; row += 1) {
      const base = row * width * 3;
      for (let x = 0; x < outWidth; x += 1) {
        const to = Math.max(columnStart[x] + 1, columnStart[x + 1]);
        let r = 0;
        let g = 0;
        let b = 0;
        for (let i = base + columnStart[x] * 3, end = base + to * 3; i < end; i += 3) {
          r += data[i];
          g += data[i + 1];
          b += data[i + 2];
        }
        sums[x * 3] += r;
        sums[x * 3 + 1] += g;
        sums[x * 3 + 2] += b;
      }
    }
    for (let x = 0; x < outWidth; x += 1) {
      const count = (rowTo - rowFrom) * (Math.max(columnStart[x] + 1, columnStart[x + 1]) - columnStart[x]);
      const at = (y * outWidth + x) * 3;
      out[at] = Math.round(sums[x * 3] / count);
      out[at + 1] = Math.round(sums[x * 3 + 1] / count);
      out[at + 2] = Math.round(sums[x * 3 + 2] / count);
    }
  }
  return { data: out, width: outWidth, height: outHeight };
}

module.exports = { shrinkToFit };
