'use strict';
// Decides which client's frame is scored next, so that clients flooding frames cannot starve
// one that keeps to its rate.
//
// - A client has at most one frame being scored and at most one waiting; a newer frame takes
//   the waiting one's place (newest wins), and the replaced one is counted as dropped.
// - Each client may send at the rate it announced in its handshake (at most MAX_FAIR_FPS), with
//   some slack for jitter, measured by a token bucket that every arriving frame draws on.
//   Frames within the rate are "fair", the others "spare": a spare frame is scored only when
//   no fair one waits, so a flooding client gets what is left over.
// - Among fair frames, the client with more tokens left goes first: one that has kept to its
//   rate for a while comes before a newcomer, whose first frame is fair but has nothing in hand
//   (fifty clients connecting at once must not put fifty frames ahead of a player). Ties, and
//   spare frames, go in turn: a client whose frame was just scored goes to the back.
// - At most maxWaiting frames wait in all; a fair frame may push out a spare one.

const MAX_FAIR_FPS = 5;
// How far above its announced rate a client may send and still count as keeping to it.
const RATE_SLACK = 1.25;
// Tokens a client can save up; a newcomer starts with one, enough for its first frame.
const BURST_FRAMES = 2;
// How far into debt a flooding client goes: it counts as keeping to its rate again a couple of
// seconds after it slows down, not at once.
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
    // Clients that have a frame waiting and none in scoring, in the order they joined.
    this.ready = new Set();
    this.running = 0;
    this.waiting = 0;
  }

  /** A new client's place; pass it to the other calls until remove(). */
  addClient() {
    return { fps: 1, tokens: 1, lastArrival: null, busy: false, frame: null, dropped: 0, removed: false };
  }

  /** Sets the rate the client announced (frames a second); anything unusable counts as 1. */
  setRate(client, fps) {
    client.fps = Number.isFinite(fps) && fps >= 1 ? Math.min(fps, MAX_FAIR_FPS) : 1;
  }

  /**
   * Hands in a frame: run() starts its scoring and returns a promise; done(error, result) is
   * called once it settles and must not throw. A frame that is dropped (replaced, pushed out,
   * or turned away with the waiting room full) never calls done.
   */
  submit(client, run, done) {
    if (client.removed) return;
    const standing = this.takeToken(client);
    const frame = { run, done, standing };
    if (client.frame) {
      // Newest wins, keeping the better standing of the two: the client was owed that one.
      client.dropped += 1;
      frame.standing = Math.max(standing, client.frame.standing);
      client.frame = frame;
      return;
    }
    if (this.waiting >= this.maxWaiting && !(isFair(frame) && this.pushOutSpare())) {
      client.dropped += 1;
      return;
    }
    client.frame = frame;
    this.waiting += 1;
    if (!client.busy) this.ready.add(client);
    this.pump();
  }

  /** Forgets the client: its waiting frame is dropped, a frame in scoring still finishes. */
  remove(client) {
    client.removed = true;
    this.ready.delete(client);
    if (client.frame) {
      client.frame = null;
      this.waiting -= 1;
    }
  }

  /** Counts one arrival against the client's rate; returns the tokens left (fair when >= 0). */
  takeToken(client) {
    const now = this.now();
    if (client.lastArrival !== null) {
      const seconds = Math.max(0, (now - client.lastArrival) / 1000);
      client.tokens = Math.min(BURST_FRAMES, client.tokens + seconds * client.fps * RATE_SLACK);
    }
    client.lastArrival = now;
    client.tokens -= 1;
    const standing = client.tokens;
    client.tokens = Math.max(client.tokens, -MAX_DEBT_FRAMES);
    return standing;
  }

  pushOutSpare() {
    for (const client of this.ready) {
      if (isFair(client.frame)) continue;
      this.ready.delete(client);
      client.frame = null;
      client.dropped += 1;
      this.waiting -= 1;
      return true;
    }
    return false;
  }

  /** The fair client with the most in hand (first in turn among equals), else the first spare one. */
  next() {
    let best = null;
    let firstSpare = null;
    for (const client of this.ready) {
      if (!isFair(client.frame)) {
        if (!firstSpare) firstSpare = client;
      } else if (!best || client.frame.standing > best.frame.standing) {
        best = client;
      }
    }
    return best || firstSpare;
  }

  pump() {
    while (this.running < this.concurrency) {
      const client = this.next();
      if (!client) return;
      this.ready.delete(client);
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
      if (client.frame && !client.removed) this.ready.add(client);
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

function isFair(frame) {
  return frame.standing >= 0;
}

module.exports = { FrameScheduler, MAX_FAIR_FPS };
