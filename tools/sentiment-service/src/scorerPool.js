'use strict';
// Scores frames on worker threads, so that scoring uses several cores, never holds up the
// connections, and a failure inside the backend (it once overran its memory and ended the whole
// service) costs one frame and one thread, never the process.

const path = require('path');
const { Worker } = require('worker_threads');
const { FrameError } = require('./frameError');

const DEFAULT_WORKER_FILE = path.join(__dirname, 'scoreWorker.js');
// A 299 x 299 frame takes about 50 ms; a frame still unscored after this is stuck.
const DEFAULT_TIMEOUT_MS = 15000;
const RESTART_DELAY_MS = 1000;

/**
 * Starts `workers` scoring threads and resolves once all have loaded their models (rejects if
 * the first start fails). options: { workers, log, workerFile (a script speaking the same
 * messages as scoreWorker.js), timeoutMs }. The pool's score(bytes) resolves like
 * scorer.scoreJpeg; it rejects with a FrameError for the client's own faults and with a plain
 * Error when the scoring thread failed or stalled (that thread is then replaced).
 */
async function createScorerPool(options = {}) {
  const size = Math.max(1, Math.floor(options.workers || 1));
  const log = options.log || (() => {});
  const workerFile = options.workerFile || DEFAULT_WORKER_FILE;
  const timeoutMs = options.timeoutMs || DEFAULT_TIMEOUT_MS;
  const queue = [];
  const slots = [];
  let nextJob = 0;
  let closed = false;

  function dispatch() {
    for (const slot of slots) {
      if (!queue.length) return;
      if (!slot.ready || slot.job) continue;
      const job = queue.shift();
      slot.job = job;
      job.timer = setTimeout(() => retire(slot, `took over ${timeoutMs} ms on one frame`), timeoutMs);
      const bytes = new Uint8Array(job.bytes);
      slot.worker.postMessage({ id: job.id, bytes }, [bytes.buffer]);
    }
  }

  function finish(slot, error, result) {
    const { job } = slot;
    if (!job) return;
    slot.job = null;
    clearTimeout(job.timer);
    if (error) job.reject(error);
    else job.resolve(result);
  }

  /** Ends the slot's thread, fails its frame, and starts a new thread in its place. */
  function retire(slot, why) {
    if (slot.retired) return;
    slot.retired = true;
    slot.ready = false;
    slot.worker.removeAllListeners();
    slot.worker.on('error', () => {});
    slot.worker.terminate();
    finish(slot, new Error('the frame could not be scored'));
    if (closed) return;
    log(`scoring thread ${slot.index} ${why}; starting a new one`);
    setTimeout(() => { if (!closed) start(slot.index).catch(() => {}); }, slot.everReady ? 0 : RESTART_DELAY_MS).unref();
  }

  function start(index) {
    const slot = { index, worker: new Worker(workerFile), ready: false, everReady: false, retired: false, job: null };
    slots[index] = slot;
    return new Promise((resolve, reject) => {
      slot.worker.on('message', (message) => {
        if (message.ready) {
          slot.ready = true;
          slot.everReady = true;
          resolve();
          dispatch();
          return;
        }
        if (!slot.job || message.id !== slot.job.id) return;
        if (message.error === undefined) finish(slot, null, message.result);
        else if (message.byClient) finish(slot, new FrameError(message.error));
        else retire(slot, `failed on a frame (${message.error})`);
        dispatch();
      });
      slot.worker.on('error', (e) => {
        reject(e);
        retire(slot, `stopped: ${e && e.message ? e.message : e}`);
      });
      slot.worker.on('exit', (code) => {
        reject(new Error(`the scoring thread ended (${code}) while loading`));
        retire(slot, `ended (${code})`);
      });
    });
  }

  const pool = {
    size,
    score(bytes) {
      if (closed) return Promise.reject(new Error('the service is stopping'));
      return new Promise((resolve, reject) => {
        queue.push({ id: ++nextJob, bytes, resolve, reject, timer: null });
        dispatch();
      });
    },
    close() {
      closed = true;
      for (const job of queue.splice(0)) job.reject(new Error('the service is stopping'));
      return Promise.all(slots.map((slot) => {
        finish(slot, new Error('the service is stopping'));
        slot.worker.removeAllListeners();
        return slot.worker.terminate();
      }));
    },
  };
  try {
    await Promise.all(Array.from({ length: size }, (_, i) => start(i)));
  } catch (e) {
    await pool.close();
    throw e;
  }
  return pool;
}

module.exports = { createScorerPool };
