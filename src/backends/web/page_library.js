// The browser's side of backends/web: the canvas that draws the draw list, Web Audio for the
// mixer, and the page's services (clipboard, share sheet, new tabs, full screen). Linked into
// the page with --js-library; every function here is called from C++ on the main thread.
mergeInto(LibraryManager.library, {
  $LW: {
    canvas: null,
    ctx: null,
    sprites: [],      // id -> canvas holding the sprite's pixels
    tinted: null,     // "id|r|g|b" -> tinted copy of a sprite (a Map, made at first use)
    resized: null,    // sprite canvas -> Map "part|w|h" -> {seen, copy} (a WeakMap, made at first use)
    resizedPixels: 0, // the pixels of every resized copy kept
    audio: null,      // AudioContext, made on the first tap
    master: null,     // master GainNode
    buffers: [],      // clip id -> AudioBuffer
    channels: null,   // source id -> {gain, node} (a Map, made with the AudioContext)
    colour: function (r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },
    sprite: function (id, r, g, b) {
      const plain = LW.sprites[id];
      if (!plain || (r >= 1 && g >= 1 && b >= 1)) return plain;
      // A tint multiplies each channel (as SDL's colour modulation does) and keeps the alpha.
      if (!LW.tinted) LW.tinted = new Map();
      const key = id + '|' + r.toFixed(3) + '|' + g.toFixed(3) + '|' + b.toFixed(3);
      let copy = LW.tinted.get(key);
      if (copy) return copy;
      copy = document.createElement('canvas');
      copy.width = plain.width;
      copy.height = plain.height;
      const c = copy.getContext('2d');
      c.drawImage(plain, 0, 0);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = LW.colour(r, g, b, 1);
      c.fillRect(0, 0, copy.width, copy.height);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(plain, 0, 0);
      if (LW.tinted.size > 512) LW.tinted.clear();
      LW.tinted.set(key, copy);
      return copy;
    },
  },

  // A sprite drawn at another size than its own is resampled at high quality once, into a copy kept
  // at that size, the second time it is drawn so (a size that changes every picture would make a
  // copy every picture); the copy is then drawn one to one with the cheap filter. Resampling at high
  // quality every picture held software drawing to half its rate or less (360 x 640 at two pixels
  // to one: Chromium 31 fps, WebKitGTK 4). Returns the copy to draw, or null to draw the part itself.
  $LW_resized__deps: ['$LW'],
  $LW_resized: function (image, sx, sy, sw, sh, w, h) {
    const width = Math.round(w);
    const height = Math.round(h);
    if (width <= 0 || height <= 0 || (width === sw && height === sh) || width * height > 4194304) return null;
    if (!LW.resized || LW.resizedPixels > 16777216) {
      LW.resized = new WeakMap();
      LW.resizedPixels = 0;
    }
    let sizes = LW.resized.get(image);
    if (!sizes) {
      sizes = new Map();
      LW.resized.set(image, sizes);
    }
    const key = sx + '|' + sy + '|' + sw + '|' + sh + '|' + width + '|' + height;
    let kept = sizes.get(key);
    if (!kept) {
      sizes.set(key, {seen: 1, copy: null});
      return null;
    }
    if (!kept.copy) {
      kept.copy = document.createElement('canvas');
      kept.copy.width = width;
      kept.copy.height = height;
      const c = kept.copy.getContext('2d');
      c.imageSmoothingEnabled = true;
      c.imageSmoothingQuality = 'high';
      c.drawImage(image, sx, sy, sw, sh, 0, 0, width, height);
      LW.resizedPixels += width * height;
    }
    return kept.copy;
  },

  lw_canvas_begin__deps: ['$LW'],
  lw_canvas_begin: function () {
    if (!LW.canvas) {
      LW.canvas = document.getElementById('game');
      LW.ctx = LW.canvas.getContext('2d', {alpha: false});
    }
    const ctx = LW.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';
    return (LW.canvas.width << 16) | LW.canvas.height;
  },

  lw_canvas_fill__deps: ['$LW'],
  lw_canvas_fill: function (x, y, w, h, r, g, b, a) {
    LW.ctx.globalAlpha = 1;
    LW.ctx.fillStyle = LW.colour(r, g, b, a);
    LW.ctx.fillRect(x, y, w, h);
  },

  lw_canvas_clip__deps: ['$LW'],
  lw_canvas_clip: function (on, x, y, w, h) {
    const ctx = LW.ctx;
    ctx.restore();
    ctx.save();
    if (on) {
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    }
  },

  lw_canvas_add_sprite__deps: ['$LW'],
  lw_canvas_add_sprite: function (id, width, height, pixels) {
    const c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    const data = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + width * height * 4)), width, height);
    c.getContext('2d').putImageData(data, 0, 0);
    LW.sprites[id] = c;
  },

  // Draws part of a sprite into a box centred on (cx, cy), turned clockwise by `degrees`.
  lw_canvas_sprite__deps: ['$LW', '$LW_resized'],
  lw_canvas_sprite: function (id, sx, sy, sw, sh, cx, cy, w, h, degrees, r, g, b, a) {
    let image = LW.sprite(id, r, g, b);
    if (!image || a <= 0) return;
    const ctx = LW.ctx;
    ctx.globalAlpha = Math.min(1, a);
    if (sw <= 0) { sx = 0; sy = 0; sw = image.width; sh = image.height; }
    const copy = LW_resized(image, sx, sy, sw, sh, w, h);
    ctx.imageSmoothingQuality = copy ? 'low' : 'high';
    if (copy) { image = copy; sx = 0; sy = 0; sw = copy.width; sh = copy.height; }
    if (degrees !== 0) {
      ctx.setTransform(1, 0, 0, 1, cx, cy);
      ctx.rotate(degrees * Math.PI / 180);
      ctx.drawImage(image, sx, sy, sw, sh, -w / 2, -h / 2, w, h);
      ctx.setTransform(1, 0, 0, 1, 0, 0);
    } else {
      ctx.drawImage(image, sx, sy, sw, sh, cx - w / 2, cy - h / 2, w, h);
    }
  },

  lw_canvas_box__deps: ['$LW'],
  lw_canvas_box: function (cx, cy, w, h, degrees, r, g, b, a) {
    const ctx = LW.ctx;
    ctx.globalAlpha = 1;
    ctx.fillStyle = LW.colour(r, g, b, a);
    ctx.setTransform(1, 0, 0, 1, cx, cy);
    ctx.rotate(degrees * Math.PI / 180);
    ctx.fillRect(-w / 2, -h / 2, w, h);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
  },

  // A label in the box (x, y, w, h): wrapped at the box's width, shrunk to fit, as the desktop.
  lw_canvas_text__deps: ['$LW'],
  lw_canvas_text: function (text, size, r, g, b, a, x, y, w, h, align) {
    const ctx = LW.ctx;
    const words = UTF8ToString(text);
    if (!words || size <= 0) return;
    ctx.font = 'bold ' + size + 'px LanewiseFont, sans-serif';
    const lines = [];
    for (const paragraph of words.split('\n')) {
      let line = '';
      for (const word of paragraph.split(' ')) {
        const next = line ? line + ' ' + word : word;
        if (line && ctx.measureText(next).width > w) { lines.push(line); line = word; } else { line = next; }
      }
      lines.push(line);
    }
    const lineHeight = size * 1.17;
    let widest = 0;
    for (const line of lines) widest = Math.max(widest, ctx.measureText(line).width);
    const fit = Math.min(1, w / Math.max(widest, 1), h / (lineHeight * lines.length));
    ctx.save();
    ctx.globalAlpha = Math.min(1, a);
    ctx.fillStyle = LW.colour(r, g, b, 1);
    ctx.textBaseline = 'middle';
    ctx.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
    const ax = align === 0 ? x : align === 2 ? x + w : x + w / 2;
    const top = y + h / 2 - (lineHeight * fit * lines.length) / 2;
    ctx.translate(ax, top);
    ctx.scale(fit, fit);
    lines.forEach(function (line, i) { ctx.fillText(line, 0, lineHeight * (i + 0.5)); });
    ctx.restore();
  },

  // ---- sound: Web Audio, started by the first tap (browsers keep it silent until then) ----
  lw_audio_ready__deps: ['$LW'],
  lw_audio_ready: function () {
    // The page's first tap made the context (index.html); sound is ours once it runs.
    if (!LW.audio && window.LW_audio) {
      LW.audio = window.LW_audio;
      LW.master = LW.audio.createGain();
      LW.master.connect(LW.audio.destination);
      LW.channels = new Map();
    }
    return LW.audio && LW.audio.state === 'running' ? 1 : 0;
  },

  lw_audio_add_clip__deps: ['$LW'],
  lw_audio_add_clip: function (id, rate, frames, samples) {
    const buffer = LW.audio.createBuffer(1, Math.max(frames, 1), rate);
    const out = buffer.getChannelData(0);
    const pcm = HEAP16.subarray(samples >> 1, (samples >> 1) + frames);
    for (let i = 0; i < frames; ++i) out[i] = pcm[i] / 32768;
    LW.buffers[id] = buffer;
  },

  lw_audio_play__deps: ['$LW'],
  lw_audio_play: function (source, clip, volume, loop, oneShot) {
    if (!LW.audio || !LW.buffers[clip]) return;
    let channel = LW.channels.get(source);
    if (!channel) {
      const gain = LW.audio.createGain();
      gain.connect(LW.master);
      channel = {gain: gain, node: null, volume: 1};
      LW.channels.set(source, channel);
    }
    const node = LW.audio.createBufferSource();
    node.buffer = LW.buffers[clip];
    node.loop = !!loop;
    if (oneShot) {
      const g = LW.audio.createGain();
      g.gain.value = volume;
      node.connect(g);
      g.connect(channel.gain);
    } else {
      if (channel.node) { try { channel.node.stop(); } catch (e) {} }
      channel.gain.gain.value = volume;
      node.connect(channel.gain);
      channel.node = node;
      node.onended = function () { if (channel.node === node) channel.node = null; };
    }
    node.start();
  },

  lw_audio_stop__deps: ['$LW'],
  lw_audio_stop: function (source) {
    if (!LW.channels) return;
    const channel = LW.channels.get(source);
    if (channel && channel.node) { try { channel.node.stop(); } catch (e) {} channel.node = null; }
  },

  lw_audio_volume__deps: ['$LW'],
  lw_audio_volume: function (source, volume) {
    if (source < 0) { if (LW.master) LW.master.gain.value = volume; return; }
    if (!LW.channels) return;
    const channel = LW.channels.get(source);
    if (channel) channel.gain.gain.value = volume;
  },

  lw_audio_playing__deps: ['$LW'],
  lw_audio_playing: function (source) {
    if (!LW.channels) return 0;
    const channel = LW.channels.get(source);
    return channel && channel.node ? 1 : 0;
  },

  // ---- the page's services ----
  lw_page_open_url: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  // The browser's share sheet (the Web Share interface), with the screenshot when it can share
  // files; 0 when it has none. done(sheet, id, outcome) reports the end: 1 shared, 2 cancelled
  // by the player, 3 failed (no recent tap, or nothing the browser can send).
  lw_page_share__deps: ['$LW', '$FS', '$dynCall'],
  lw_page_share: function (done, sheet, id, subject, text, url, file) {
    if (typeof navigator.share !== 'function') return 0;
    const data = {title: UTF8ToString(subject), text: UTF8ToString(text)};
    const link = UTF8ToString(url);
    if (link) data.url = link;
    const path = UTF8ToString(file);
    if (path && typeof File === 'function' && typeof navigator.canShare === 'function') {
      try {
        const files = [new File([FS.readFile(path)], path.substring(path.lastIndexOf('/') + 1), {type: 'image/png'})];
        if (navigator.canShare({files: files})) data.files = files;
      } catch (e) { /* the text goes without the picture */ }
    }
    if (!LW.sharing) LW.sharing = new Set();
    LW.sharing.add(sheet);
    const report = function (outcome) {
      if (LW.sharing.has(sheet)) dynCall('viii', done, [sheet, id, outcome]);
    };
    let started;
    try {
      started = navigator.share(data);
    } catch (e) {
      started = Promise.reject(e);
    }
    Promise.resolve(started).then(function () { report(1); },
                                  function (e) { report(e && e.name === 'AbortError' ? 2 : 3); });
    return 1;
  },

  // The page's files live in memory: a file the player should keep is downloaded under its name.
  lw_page_download__deps: ['$FS'],
  lw_page_download: function (path) {
    try {
      const file = UTF8ToString(path);
      const url = URL.createObjectURL(new Blob([FS.readFile(file)], {type: 'image/png'}));
      const link = document.createElement('a');
      link.href = url;
      link.download = file.substring(file.lastIndexOf('/') + 1);
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
      return 1;
    } catch (e) {
      return 0;
    }
  },

  lw_page_share_forget__deps: ['$LW'],
  lw_page_share_forget: function (sheet) { if (LW.sharing) LW.sharing.delete(sheet); },

  // Asks for the saved game `place` before the session opens: done(1) when this page holds it
  // from now until it goes, done(0) when another tab or window does. A Web Lock where the browser
  // has them (the browser lets go of it however the page ends); otherwise a heartbeat in
  // localStorage.
  lw_page_hold__deps: ['$dynCall'],
  lw_page_hold: function (place, done) {
    const name = 'lanewise:' + UTF8ToString(place);
    let answered = false;
    // Outside the lock's own callbacks, so that whatever goes wrong in the session's start
    // reaches the page as an error instead of settling the lock's promise.
    const answer = function (held) {
      if (answered) return;
      answered = true;
      setTimeout(function () { dynCall('vi', done, [held]); }, 0);
    };
    if (navigator.locks && typeof navigator.locks.request === 'function') {
      // A reloaded page's old self lets go of the lock as it unloads, a moment after the new one
      // asks: a short wait tells that from a second tab, which never lets go.
      const giveUp = new AbortController();
      const timer = setTimeout(function () { giveUp.abort(); }, 2000);
      navigator.locks.request(name + ':hold', {signal: giveUp.signal}, function () {
        clearTimeout(timer);
        answer(1);
        return new Promise(function () {});  // held while the page lives
      }).catch(function () { answer(0); });
      return;
    }
    const key = name + ':heartbeat';
    const me = Date.now() + ':' + Math.random();
    let other = null;
    try { other = JSON.parse(localStorage.getItem(key)); } catch (e) { other = null; }
    // A hidden tab's timers may run only once a minute: a beat older than that is a tab that
    // ended without a word.
    if (other && other.id !== me && Date.now() - other.time < 75000) { answer(0); return; }
    const beat = function () {
      try { localStorage.setItem(key, JSON.stringify({id: me, time: Date.now()})); } catch (e) { /* full */ }
    };
    beat();
    setInterval(beat, 1000);
    window.addEventListener('pagehide', function () {
      try {
        const now = JSON.parse(localStorage.getItem(key));
        if (now && now.id === me) localStorage.removeItem(key);
      } catch (e) { /* nothing to let go */ }
    });
    answer(1);
  },

  // WebKit lets a page write the clipboard only while it handles the player's tap or key, and the
  // game acts on a tap in the frame after it: a text the browser refused is written again in the
  // player's next tap or key, which every engine accepts.
  lw_page_copy__deps: ['$LW'],
  lw_page_copy: function (text) {
    if (!navigator.clipboard) return;
    const words = UTF8ToString(text);
    LW.refusedCopy = null;
    navigator.clipboard.writeText(words).catch(function () {
      LW.refusedCopy = words;
      if (LW.copyAgain) return;
      LW.copyAgain = function () {
        if (LW.refusedCopy === null) return;
        navigator.clipboard.writeText(LW.refusedCopy).catch(function () {});
        LW.refusedCopy = null;
      };
      for (const type of ['pointerup', 'touchend', 'keydown']) window.addEventListener(type, LW.copyAgain, true);
    });
  },

  lw_page_first_picture: function (frame) {
    if (Module['onFirstPicture']) Module['onFirstPicture'](frame);
  },

  lw_page_input_method: function () {
    const asked = new URLSearchParams(location.search).get('input');
    if (asked === 'keyboard') return 0;
    if (asked === 'mouse') return 1;
    if (asked === 'touch') return 2;
    if (asked === 'desktop') return 3;
    if (asked === 'finger') return 4;
    // As the desktop game does: keys, mouse and pads together, unless the screen is touched,
    // where a finger steers as it comes down (?input=touch: as it lifts).
    return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 4 : 3;
  },

  lw_page_fullscreen: function () {
    const element = document.documentElement;
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
    else if (element.requestFullscreen) {
      // Full screen is where a browser lets a page hold the phone upright.
      element.requestFullscreen().then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
      }).catch(function () {});
    }
  },
});
