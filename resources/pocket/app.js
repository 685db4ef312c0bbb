// The pocket catalogue page. Every value from the server reaches the page as
// text (textContent, DOM nodes); nothing from it is ever parsed as markup.
'use strict';

(function () {
  const NETWORK_FAILURE =
    'パソコンにつながりません。同じネットワークにいるか、パソコンでポケット目録が入になっているかを確かめてください。';
  const UNREADABLE_ANSWER = 'パソコンからの答えを読み取れませんでした。';
  const NEED_TOKEN_AGAIN = 'パソコンのポケット目録の画面に出ている QR コードを、もう一度読み取ってください。';

  // A failure to be shown to the user as it is.
  class PageError extends Error {}

  function $(id) {
    return document.getElementById(id);
  }

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined && text !== null) node.textContent = String(text);
    return node;
  }

  function clear(node) {
    while (node.firstChild) node.removeChild(node.firstChild);
  }

  function text(value) {
    return typeof value === 'string' ? value : (value === null || value === undefined ? '' : String(value));
  }

  // The server's JSON answer, or a PageError with its Japanese message.
  async function request(url, options) {
    let response;
    try {
      response = await fetch(url, Object.assign({ credentials: 'same-origin', cache: 'no-store' }, options));
    } catch (e) {
      throw new PageError(NETWORK_FAILURE);
    }
    let body = null;
    try {
      body = await response.json();
    } catch (e) {
      body = null;
    }
    if (!response.ok) {
      let message = body && typeof body.error === 'string' && body.error
        ? body.error
        : 'パソコンがエラーを返しました（' + response.status + '）。';
      if (response.status === 401) message += NEED_TOKEN_AGAIN;
      throw new PageError(message);
    }
    if (!body || typeof body !== 'object') throw new PageError(UNREADABLE_ANSWER);
    return body;
  }

  function messageOf(error) {
    return error instanceof PageError ? error.message : UNREADABLE_ANSWER;
  }

  // Only the server's own cover addresses become an image source.
  function coverAddress(volume) {
    const cover = text(volume.cover);
    return /^\/cover\/[0-9]+$/.test(cover) ? cover : '';
  }

  function volumeHeading(volume) {
    const title = text(volume.title) || '（書名なし）';
    const number = text(volume.volume);
    return number ? title + '　' + number : title;
  }

  // One volume as a list item: cover, title (a button to the series when
  // `onTitle` is given), volume number, author, publisher, states.
  function volumeItem(volume, onTitle) {
    const item = element('li', 'volume');
    const cover = coverAddress(volume);
    if (cover) {
      const image = element('img', 'cover');
      image.alt = '';
      image.loading = 'lazy';
      image.decoding = 'async';
      image.src = cover;
      image.addEventListener('error', function () { image.remove(); });
      item.appendChild(image);
    }
    const body = element('div', 'volume-body');
    if (onTitle) {
      const button = element('button', 'title-link', volumeHeading(volume));
      button.type = 'button';
      button.setAttribute('aria-label', volumeHeading(volume) + '（シリーズを見る）');
      button.addEventListener('click', function () { onTitle(volume, button); });
      body.appendChild(button);
    } else {
      body.appendChild(element('p', 'title', volumeHeading(volume)));
    }
    const people = [text(volume.author), text(volume.publisher)].filter(Boolean).join('　/　');
    if (people) body.appendChild(element('p', 'people', people));
    const states = element('p', 'states');
    for (const state of [text(volume.purchase), text(volume.read)]) {
      if (state) states.appendChild(element('span', 'badge', state));
    }
    const published = text(volume.published);
    if (published) states.appendChild(element('span', 'published', published));
    if (states.firstChild) body.appendChild(states);
    item.appendChild(body);
    return item;
  }

  function volumeList(volumes, onTitle) {
    const list = element('ul', 'volumes');
    for (const volume of Array.isArray(volumes) ? volumes : []) list.appendChild(volumeItem(volume, onTitle));
    return list;
  }

  // ---- 持っている? -------------------------------------------------------

  const answer = $('answer');

  function showAnswerMessage(message, className) {
    clear(answer);
    answer.appendChild(element('p', className || 'note', message));
  }

  // One code's answer: 持っています / 持っていません in large type, the volumes.
  function ownedBlock(result) {
    const block = element('div', 'owned-block');
    const code = text(result.code);
    if (result.valid === false) {
      block.appendChild(element('p', 'verdict invalid', 'コードが正しくありません'));
      if (code) block.appendChild(element('p', 'code', 'コード: ' + code));
      block.appendChild(element('p', 'note', 'ISBN の数字を確かめてください（13けた、または10けた）。'));
      return block;
    }
    const owned = result.owned === true;
    block.appendChild(element('p', owned ? 'verdict owned' : 'verdict not-owned',
      owned ? '持っています' : '持っていません'));
    if (code) block.appendChild(element('p', 'code', 'コード: ' + code));
    if (owned) block.appendChild(volumeList(result.volumes, null));
    return block;
  }

  async function checkCode(event) {
    event.preventDefault();
    const code = $('own-code').value.trim();
    if (!code) {
      showAnswerMessage('コードを入力してください。', 'error');
      $('own-code').focus();
      return;
    }
    showAnswerMessage('調べています…');
    try {
      const result = await request('/api/owned?code=' + encodeURIComponent(code));
      clear(answer);
      answer.appendChild(ownedBlock(result));
    } catch (error) {
      showAnswerMessage(messageOf(error), 'error');
    }
  }

  async function scanPhoto() {
    const input = $('photo');
    const file = input.files && input.files[0];
    if (!file) return;
    const form = new FormData();
    form.append('image', file, file.name || 'photo.jpg');
    showAnswerMessage('写真を読み取っています…');
    try {
      const result = await request('/api/scan', { method: 'POST', body: form });
      const codes = Array.isArray(result.codes) ? result.codes : [];
      clear(answer);
      if (codes.length === 0) {
        showAnswerMessage('写真からバーコードを読み取れませんでした。バーコードが大きく、はっきり写るように撮り直してください。',
          'error');
      }
      for (const code of codes) answer.appendChild(ownedBlock(code));
    } catch (error) {
      showAnswerMessage(messageOf(error), 'error');
    } finally {
      // The same photo may be chosen again.
      input.value = '';
    }
  }

  // ---- 蔵書を探す ---------------------------------------------------------

  const results = $('results');
  const searchStatus = $('search-status');

  async function search(event) {
    event.preventDefault();
    const words = $('search-words').value.trim();
    clear(results);
    if (!words) {
      searchStatus.textContent = '探す言葉を入力してください。';
      searchStatus.className = 'status error';
      $('search-words').focus();
      return;
    }
    hideSeries();
    searchStatus.textContent = '探しています…';
    searchStatus.className = 'status';
    try {
      const found = await request('/api/search?q=' + encodeURIComponent(words));
      const volumes = Array.isArray(found.volumes) ? found.volumes : [];
      const total = typeof found.total === 'number' ? found.total : volumes.length;
      if (total === 0) {
        searchStatus.textContent = '見つかりませんでした。';
      } else if (total > volumes.length) {
        searchStatus.textContent = total + ' 冊見つかりました。初めの ' + volumes.length + ' 冊を表示しています。';
      } else {
        searchStatus.textContent = total + ' 冊見つかりました。';
      }
      for (const volume of volumes) results.appendChild(volumeItem(volume, openSeries));
    } catch (error) {
      searchStatus.textContent = messageOf(error);
      searchStatus.className = 'status error';
    }
  }

  // ---- シリーズ -----------------------------------------------------------

  const series = $('series');
  let seriesOpener = null;

  // The series takes the place of the results until 検索結果に戻る.
  function showSeries(shown) {
    series.hidden = !shown;
    results.hidden = shown;
    searchStatus.hidden = shown;
  }

  function hideSeries() {
    showSeries(false);
  }

  async function openSeries(volume, opener) {
    seriesOpener = opener;
    const title = text(volume.title);
    const heading = $('series-heading');
    const status = $('series-status');
    const gaps = $('series-gaps');
    const list = $('series-volumes');
    heading.textContent = title || 'シリーズ';
    status.textContent = '読み込んでいます…';
    status.className = 'status';
    gaps.textContent = '';
    gaps.className = 'gaps';
    clear(list);
    showSeries(true);
    heading.focus();
    series.scrollIntoView({ block: 'start' });
    try {
      const found = await request('/api/series?title=' + encodeURIComponent(title));
      const volumes = Array.isArray(found.volumes) ? found.volumes : [];
      const missing = Array.isArray(found.gaps) ? found.gaps.map(text).filter(Boolean) : [];
      status.textContent = '持っている巻: ' + volumes.length + ' 冊';
      if (missing.length > 0) {
        gaps.textContent = '抜け巻: ' + missing.join('、');
        gaps.className = 'gaps missing';
      } else {
        gaps.textContent = '抜け巻はありません。';
      }
      for (const item of volumes) list.appendChild(volumeItem(item, null));
    } catch (error) {
      status.textContent = messageOf(error);
      status.className = 'status error';
    }
  }

  function closeSeries() {
    hideSeries();
    if (seriesOpener && document.body.contains(seriesOpener)) seriesOpener.focus();
    else $('search-words').focus();
  }

  $('own-form').addEventListener('submit', checkCode);
  $('photo').addEventListener('change', scanPhoto);
  $('search-form').addEventListener('submit', search);
  $('series-back').addEventListener('click', closeSeries);
})();
