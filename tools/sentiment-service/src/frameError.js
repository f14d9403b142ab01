'use strict';

/** A frame that cannot be scored because of what the client sent; its message goes back to it. */
class FrameError extends Error {}

module.exports = { FrameError };
