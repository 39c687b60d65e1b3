// The page around the game: one game per browser profile, its data folder in IndexedDB (read back
// before the game starts, written back a moment after each save and whenever the page is hidden),
// and the words the page shows when the game cannot start or has ended.
Module['arguments'] = ['--data-dir', '/data'].concat(Module['zibbetArguments'] || []);

var zibbetPage = (function () {
  var korean = /^ko\b/i.test(navigator.language || '');
  var words = {
    otherTab: korean
      ? 'Zibbet Defense가 이 브라우저의 다른 탭에서 열려 있습니다. 그 탭에서 플레이하세요. 그 탭을 닫으면 여기서 게임이 시작됩니다.'
      : 'Zibbet Defense is open in another tab of this browser. Play there; once that tab is closed, the game starts here.',
    unreadable: korean
      ? '이 브라우저의 저장소에서 저장된 게임을 읽을 수 없습니다 (%s). 아무것도 바뀌지 않았습니다. 페이지를 새로 고쳐 다시 시도하세요.'
      : 'The saved game cannot be read from this browser\'s storage (%s); nothing was changed. Reload the page to try again.',
  };
  var ended = {
    en: { saving: 'Saving the game\u2026', closed: 'The game is saved. You can close this tab.', again: 'Play again',
          failed: 'The game could not be kept in this browser\'s storage (%s). Keep this tab open and try again.',
          retry: 'Try again' },
    ko: { saving: '게임을 저장하는 중\u2026', closed: '게임이 저장되었습니다. 이 탭을 닫아도 됩니다.', again: '다시 하기',
          failed: '이 브라우저의 저장소에 게임을 저장하지 못했습니다 (%s). 이 탭을 열어 두고 다시 시도하세요.',
          retry: '다시 시도' },
  };

  function reason(error) {
    return String((error && (error.name || error.message)) || error || 'unknown');
  }

  // Words over the canvas, with a button when there is something to do.
  function notice(text, button, action) {
    var box = document.getElementById('notice');
    box.textContent = '';
    var line = document.createElement('p');
    line.textContent = text;
    box.appendChild(line);
    if (button) {
      var press = document.createElement('button');
      press.textContent = button;
      press.addEventListener('click', action);
      box.appendChild(press);
    }
    box.style.display = 'flex';
  }
  function clearNotice() {
    document.getElementById('notice').style.display = 'none';
  }

  // Another tab's game holds the profile: say so if it still does after a moment (a reload's old page
  // lets go shortly after the new one asks), and start here once it lets go.
  var releaseProfile = function () {};
  function holdProfile(then) {
    if (!navigator.locks || !navigator.locks.request) return then();
    var granted = false;
    var told = setTimeout(function () { if (!granted) notice(words.otherTab); }, 1000);
    navigator.locks.request('zibbet-defense-game', function () {
      granted = true;
      clearTimeout(told);
      clearNotice();
      then();
      return new Promise(function (resolve) { releaseProfile = resolve; });
    });
  }

  // Only a tab whose game started from what IndexedDB held may write back: anything else would
  // replace the saves with an empty or an older folder.
  var readBack = false;
  var timer = null;
  var syncing = false;
  var queued = null;  // what waits for the next write-back: null when none is due
  function sync(done) {
    timer = null;
    if (!readBack) return;
    queued = queued || [];
    if (done) queued.push(done);
    if (syncing) return;  // the next one starts when this one ends
    var callbacks = queued;
    queued = null;
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      Module['zibbetLastSync'] = error ? 'failed' : 'ok';
      if (error) console.error('zibbet: the game could not be kept in this browser', error);
      if (Module['calledRun'] && Module['_zibbet_keep_result']) {
        var text = error ? reason(error) : '';
        var bytes = lengthBytesUTF8(text) + 1;
        var at = Module['_zibbet_page_buffer'](bytes);
        stringToUTF8(text, at, bytes);
        Module['_zibbet_keep_result'](at);
      }
      callbacks.forEach(function (callback) { callback(error); });
      if (queued) sync();
    });
  }

  return {
    start: function () {
      ENV['SDL_VIDEODRIVER'] = 'emscripten';
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      Module['addRunDependency']('zibbet-data');
      holdProfile(function () {
        FS.syncfs(true, function (error) {
          if (error) {
            console.error('zibbet: the saved game could not be read back', error);
            notice(words.unreadable.replace('%s', reason(error)));
            return;
          }
          readBack = true;
          Module['removeRunDependency']('zibbet-data');
        });
      });
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    },
    // One write to IndexedDB for a burst of saves, at most 250 ms after the first.
    persistSoon: function () {
      if (timer === null) timer = setTimeout(sync, 250);
    },
    persistNow: function (done) {
      if (timer !== null) clearTimeout(timer);
      sync(done);
    },
    // The game has ended after its quit writes: kept, then the page says it may be closed.
    ended: function (language) {
      var texts = ended[language] || ended.en;
      notice(texts.saving);
      var keep = function () {
        zibbetPage.persistNow(function (error) {
          if (error) return notice(texts.failed.replace('%s', reason(error)), texts.retry, keep);
          releaseProfile();
          notice(texts.closed, texts.again, function () { location.reload(); });
        });
      };
      keep();
    },
  };
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(zibbetPage.start);
Module['zibbetPersistSoon'] = zibbetPage.persistSoon;
Module['zibbetPersistNow'] = zibbetPage.persistNow;
Module['zibbetEnded'] = zibbetPage.ended;

// The game's background writes its saves; they are kept at once, as the page may be gone next.
(function () {
  function hidden(isHidden) {
    if (Module['calledRun'] && Module['_zibbet_page_hidden']) Module['_zibbet_page_hidden'](isHidden ? 1 : 0);
    if (isHidden) zibbetPage.persistNow();
  }
  document.addEventListener('visibilitychange', function () { hidden(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function () { hidden(true); });
})();

// SDL asks for this when it opens the sound device: browsers keep sound off until the player first
// taps or types, so the device is resumed then.
function autoResumeAudioContext(context) {
  var events = ['pointerdown', 'touchend', 'keydown'];
  function resume() {
    if (context.state !== 'running') context.resume();
    events.forEach(function (name) { document.removeEventListener(name, resume, true); });
  }
  events.forEach(function (name) { document.addEventListener(name, resume, true); });
}

// SDL's event and audio code calls back into the game through dynCall, which this emscripten leaves
// out unless asked: the table of the game's functions answers the same.
function dynCall(signature, pointer, args) {
  var entry = typeof getWasmTableEntry === 'function' ? getWasmTableEntry(pointer) : wasmTable.get(pointer);
  return entry.apply(null, args || []);
}
