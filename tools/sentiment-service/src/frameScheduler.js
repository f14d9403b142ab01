'use strict';
// Decides which client's frame is scored next, so that one client flooding frames cannot
// starve the others.
//
// - A client has at most one frame being scored and at most one waiting; a newer frame takes
//   the waiting one's place (newest wins), and the replaced one is counted as dropped.
// - Each client may send at the rate it announced in its handshake (at most MAX_FAIR_FPS), with
//   a little slack for jitter. Frames within that rate wait in the "fair" line, frames beyond it
//   in the "spare" line, which is served only when no fair frame waits. A flooding client thus
//   gets what is left over, and one that keeps to its rate is answered at once.
// - Both lines are served in turn: a client whose frame was just scored goes to the back.
// - At most maxWaiting frames wait in all; a fair frame may push out a spare one.

const MAX_FAIR_FPS = 5;
// How far above its announced rate a client may send and still count as keeping to it.
const RATE_SLACK = 1.25;
// Frames a client may send at once after a quiet spell (the game's first frames come close).
const BURST_FRAMES = 2;
// How far into debt a flooding client goes: it keeps to its rate again a few seconds after
// slowing down, not at once.
const MAX_DEBT_FRAMES = 2;
const DEFAULT_MAX_WAITING = 64;

class FrameScheduler {
  /**
   * options: { concurrency: frames scored at once (the scorer's threads), maxWaiting, now: a
   * clock in milliseconds (performance.now by default) }.
   */
  constructor(options = {}) {
    this.concurrency = Math.max(1, Math.floor(options.concurrency || 1));
    this.maxWaiting = Math.max(1, Math.floor(options.maxWaiting || DEFAULT_MAX_WAITING));
    this.now = options.now || (() => performance.now());
    this.fair = new Set();
    this.spare = new Set();
    this.running = 0;
    this.waiting = 0;
  }

  /** A new client's place; pass it to the other calls until remove(). */
  addClient() {
    return { fps: 1, tokens: BURST_FRAMES, lastArrival: null, busy: false, frame: null, dropped: 0, removed: false };
  }

  /** Sets the rate the client announced (frames a second); anything unusable counts as 1. */
  setRate(client, fps) {
    client.fps = Number.isFinite(fps) && fps >= 1 ? Math.min(fps, MAX_FAIR_FPS) : 1;
  }

  /**
   * Hands in a frame: run() starts its scoring and returns a promise; done(error, result) is
   * called once it settles. A frame that is dropped (replaced, pushed out, or turned away with
   * the waiting room full) never calls done.
   */
  submit(client, run, done) {
    if (client.removed) return;
    const fair = this.takeToken(client);
    const frame = { run, done, fair };
    if (client.frame) {
      // Newest wins, and keeps the place of the one it replaces (in the fair line if either was).
      client.dropped += 1;
      frame.fair = fair || client.frame.fair;
      if (frame.fair && !client.frame.fair && this.spare.delete(client)) this.fair.add(client);
      client.frame = frame;
      return;
    }
    if (this.waiting >= this.maxWaiting && !(fair && this.pushOutSpare())) {
      client.dropped += 1;
      return;
    }
    client.frame = frame;
    this.waiting += 1;
    if (!client.busy) this.line(frame).add(client);
    this.pump();
  }

  /** Forgets the client: its waiting frame is dropped, a frame in scoring still finishes. */
  remove(client) {
    client.removed = true;
    this.fair.delete(client);
    this.spare.delete(client);
    if (client.frame) {
      client.frame = null;
      this.waiting -= 1;
    }
  }

  line(frame) {
    return frame.fair ? this.fair : this.spare;
  }

  /** Counts one arrival against the client's rate; true when it kept to it. */
  takeToken(client) {
    const now = this.now();
    if (client.lastArrival !== null) {
      const seconds = Math.max(0, (now - client.lastArrival) / 1000);
      client.tokens = Math.min(BURST_FRAMES, client.tokens + seconds * client.fps * RATE_SLACK);
    }
    client.lastArrival = now;
    client.tokens -= 1;
    const kept = client.tokens >= 0;
    client.tokens = Math.max(client.tokens, -MAX_DEBT_FRAMES);
    return kept;
  }

  pushOutSpare() {
    const [victim] = this.spare;
    if (!victim) return false;
    this.spare.delete(victim);
    victim.frame = null;
    victim.dropped += 1;
    this.waiting -= 1;
    return true;
  }

  pump() {
    while (this.running < this.concurrency) {
      const [client] = this.fair.size ? this.fair : this.spare;
      if (!client) return;
      this.fair.delete(client);
      this.spare.delete(client);
      this.start(client);
    }
  }

  start(client) {
    const { frame } = client;
    client.frame = null;
    client.busy = true;
    this.waiting -= 1;
    this.running += 1;
    const settle = (error, result) => {
      this.running -= 1;
      client.busy = false;
      if (client.frame && !client.removed) this.line(client.frame).add(client);
      try {
        frame.done(error, result);
      } finally {
        this.pump();
      }
    };
    Promise.resolve()
      .then(() => frame.run())
      .then((result) => settle(null, result), (error) => settle(error || new Error('the frame could not be scored')));
  }
}

module.exports = { FrameScheduler, MAX_FAIR_FPS };
