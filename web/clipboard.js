// The farm code's way out of the page and back in (a pre-js part of pasture.js). Copying goes to
// the system clipboard where the browser offers one. Pasting asks the player in a box of our own:
// reading the clipboard needs a permission many browsers never grant, so the box is offered
// filled from it when the browser allows, and empty to paste into otherwise.
Module.pastureCopyText = function (text) {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return false;
  navigator.clipboard.writeText(text).catch(function (error) {
    console.warn('pasture: the clipboard refused the farm code: ' + error);
  });
  return true;
};

Module.pastureAskCode = function (prompt, readLabel, cancelLabel) {
  var box = document.getElementById('paste-box');
  if (!box) {
    box = document.createElement('form');
    box.id = 'paste-box';
    box.style.cssText = 'position:fixed;left:50%;top:50%;transform:translate(-50%,-50%);width:min(90vw,420px);' +
      'padding:16px;border-radius:16px;background:#fff7e6;border:4px solid #f0a030;z-index:10;' +
      'font:16px sans-serif;color:#5a3a1a;display:flex;flex-direction:column;gap:10px';
    box.innerHTML = '<label for="paste-code"></label><textarea id="paste-code" rows="6" ' +
      'style="width:100%;box-sizing:border-box;font:12px monospace"></textarea>' +
      '<div style="display:flex;gap:10px;justify-content:flex-end"><button type="button" id="paste-cancel">' +
      '</button><button type="submit" id="paste-read"></button></div>';
    document.body.appendChild(box);
    box.querySelector('#paste-cancel').addEventListener('click', function () { box.hidden = true; });
    box.addEventListener('submit', function (event) {
      event.preventDefault();
      box.hidden = true;
      // Through the module's heap, not its stack: a pasted text can be of any length.
      var text = box.querySelector('#paste-code').value;
      var size = lengthBytesUTF8(text) + 1;
      var at = _malloc(size);
      stringToUTF8(text, at, size);
      Module._pasture_paste_code(at);
      _free(at);
    });
  }
  box.querySelector('label').textContent = prompt;
  box.querySelector('#paste-read').textContent = readLabel;
  box.querySelector('#paste-cancel').textContent = cancelLabel;
  var area = box.querySelector('#paste-code');
  area.value = '';
  box.hidden = false;
  area.focus();
  if (navigator.clipboard && navigator.clipboard.readText) {
    navigator.clipboard.readText().then(function (text) { if (!area.value) area.value = text; }, function () {});
  }
};
