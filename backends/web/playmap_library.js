// The page's side of the web backend (see web_library.h). Linked with --js-library.
mergeInto(LibraryManager.library, {
  $PlaymapAudio: {ctx: null, next: 0, rate: 48000, paused: false},

  playmap_audio_open__deps: ['$PlaymapAudio'],
  playmap_audio_open: function(rate) {
    var A = PlaymapAudio;
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    try {
      A.ctx = new Ctx({sampleRate: rate, latencyHint: 'interactive'});
    } catch (e) {
      A.ctx = new Ctx();
    }
    A.rate = rate;
    Module.playmapAudio = A;  // for the page and its test
    // Most browsers start sound only after a touch or a key: resume on the first ones.
    var resume = function() {
      if (A.ctx.state !== 'running' && !A.paused) A.ctx.resume();
    };
    ['pointerdown', 'touchstart', 'touchend', 'keydown', 'mousedown'].forEach(function(name) {
      window.addEventListener(name, resume, {capture: true, passive: true});
    });
    resume();
    return 1;
  },

  playmap_audio_queued_frames__deps: ['$PlaymapAudio'],
  playmap_audio_queued_frames: function() {
    var A = PlaymapAudio;
    if (!A.ctx || A.ctx.state !== 'running') return -1;
    var ahead = A.next - A.ctx.currentTime;
    return ahead > 0 ? Math.floor(ahead * A.rate) : 0;
  },

  playmap_audio_push__deps: ['$PlaymapAudio'],
  playmap_audio_push: function(ptr, frames) {
    var A = PlaymapAudio;
    var buffer = A.ctx.createBuffer(2, frames, A.rate);
    var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    var base = ptr >> 2;
    for (var i = 0; i < frames; i++) {
      left[i] = HEAPF32[base + 2 * i];
      right[i] = HEAPF32[base + 2 * i + 1];
    }
    var source = A.ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(A.ctx.destination);
    // After a gap (a stalled frame) the sound starts again a little ahead of the clock.
    if (A.next > 0 && A.next < A.ctx.currentTime) A.gaps = (A.gaps || 0) + 1;
    A.pushed = (A.pushed || 0) + frames;
    var at = Math.max(A.next, A.ctx.currentTime + 0.005);
    source.start(at);
    A.next = at + frames / A.rate;
  },

  playmap_audio_pause__deps: ['$PlaymapAudio'],
  playmap_audio_pause: function(paused) {
    var A = PlaymapAudio;
    A.paused = !!paused;
    if (!A.ctx) return;
    if (paused) A.ctx.suspend(); else A.ctx.resume();
  },

  $PlaymapStore: {
    busy: false, again: false, ok: true,
    sync: function() {
      var S = PlaymapStore;
      if (!Module.playmapPersistent) return;
      if (S.busy) { S.again = true; return; }
      S.busy = true;
      Module.playmapStoreBusy = true;
      FS.syncfs(false, function(err) {
        S.busy = false;
        if (err && S.ok) console.warn('Playmap: the browser did not store the saved data (' + err + '); it lasts until the page closes');
        S.ok = !err;
        Module.playmapSynced = (Module.playmapSynced || 0) + 1;
        if (S.again) { S.again = false; S.sync(); } else { Module.playmapStoreBusy = false; }
      });
    },
  },
  playmap_persist__deps: ['$PlaymapStore'],
  playmap_persist: function() {
    Module.playmapWrites = (Module.playmapWrites || 0) + 1;
    PlaymapStore.sync();
  },

  playmap_open_url: function(url) {
    var text = UTF8ToString(url);
    Module.playmapOpened = (Module.playmapOpened || []).concat([text]);
    var w = window.open(text, '_blank');
    if (!w) return 0;
    w.opener = null;  // the new tab cannot reach back into the game
    return 1;
  },

  playmap_console: function(warning, text) {
    (warning ? console.warn : console.log)(UTF8ToString(text));
  },

  // The splash clip: ImageDecoder where the browser has it, else an <img> that the browser animates
  // and that is copied as it shows.
  $PlaymapVideo: {clips: [null]},
  playmap_video_open__deps: ['$PlaymapVideo'],
  playmap_video_open: function(pathPtr, width, height) {
    var path = UTF8ToString(pathPtr);
    var bytes;
    try { bytes = FS.readFile(path); } catch (e) { return 0; }
    var canvas = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(width, height)
                                                        : document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var clip = {w: width, h: height, ctx: canvas.getContext('2d', {willReadFrequently: true}),
                busy: false, ready: -1, failed: false, decoder: null, img: null};
    if (typeof ImageDecoder !== 'undefined') {
      clip.decoder = new ImageDecoder({data: bytes, type: 'image/webp'});
    } else {
      clip.img = new Image();
      clip.img.src = URL.createObjectURL(new Blob([bytes], {type: 'image/webp'}));
      clip.img.decode().then(function() { clip.ready = 0; }, function() { clip.failed = true; });
    }
    PlaymapVideo.clips.push(clip);
    return PlaymapVideo.clips.length - 1;
  },

  playmap_video_poll__deps: ['$PlaymapVideo'],
  playmap_video_poll: function(handle, index, dst) {
    var clip = PlaymapVideo.clips[handle];
    if (!clip || clip.failed) return -1;
    var copy = function(source) {
      clip.ctx.clearRect(0, 0, clip.w, clip.h);
      clip.ctx.drawImage(source, 0, 0, clip.w, clip.h);
      HEAPU8.set(clip.ctx.getImageData(0, 0, clip.w, clip.h).data, dst);
      if (!Module.playmapTimes.firstSplashFrame) Module.playmapTimes.firstSplashFrame = performance.now();
      return 1;
    };
    if (clip.img) return clip.ready === 0 && copy(clip.img) ? index + 1 : 0;
    var result = 0;
    if (clip.frame) {  // a decoded frame, the wanted one or one on the way to it
      var frame = clip.frame, k = clip.ready;
      clip.frame = null;
      copy(frame);
      frame.close();
      result = k + 1;
      if (k === index) return result;
    }
    if (!clip.busy) {
      clip.busy = true;
      clip.decoder.decode({frameIndex: index}).then(function(decoded) {
        clip.busy = false;
        if (clip.frame) clip.frame.close();
        clip.frame = decoded.image;
        clip.ready = index;
      }, function(e) {
        clip.busy = false;
        if (clip.closed) return;  // closed while a frame was being decoded
        clip.failed = true;
        console.error('Playmap: the splash clip cannot be decoded: ' + e);
      });
    }
    return result;
  },

  playmap_video_close__deps: ['$PlaymapVideo'],
  playmap_video_close: function(handle) {
    var clip = PlaymapVideo.clips[handle];
    if (!clip) return;
    clip.closed = true;
    if (clip.frame) clip.frame.close();
    if (clip.decoder) clip.decoder.close();
    if (clip.img) URL.revokeObjectURL(clip.img.src);
    PlaymapVideo.clips[handle] = null;
  },
});
