// The values typed beside the plots: a marker's frequency and the band
// limit. The module reads them as the desktop does and words why one is
// refused; Enter takes what is typed.

function onEnter(field, take) {
  field.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    take(field.value);
  });
}

// A marker at the typed frequency of the previewed sweep (`markers`: its MarkerPanel).
export function listenForTypedMarker(root, ask, markers) {
  const field = root.querySelector('.marker-frequency');
  const refusal = root.querySelector('.marker-refusal');
  onEnter(field, async (text) => {
    if (!markers.sweep) return;
    const { typed } = await ask({ type: 'typedMarker', sweep: markers.sweep.id, text });
    if (!typed) return;
    refusal.textContent = typed.refusal;
    if (typed.mhz === null) {
      field.select();
      return;
    }
    field.value = '';
    await markers.placeAt(typed.mhz);
  });
}

// A typed band limit becomes the limit choice's own, chosen as if picked.
export function listenForTypedLimit(root, ask) {
  const field = root.querySelector('.swr-typed');
  const refusal = root.querySelector('.swr-refusal');
  const choice = root.querySelector('.swr-limit');
  onEnter(field, async (text) => {
    const { typed } = await ask({ type: 'typedLimit', text });
    refusal.textContent = typed.refusal;
    if (typed.limit === null) {
      field.select();
      return;
    }
    field.value = '';
    let option = [...choice.options].find((o) => Number(o.value) === typed.limit);
    if (!option) {
      choice.querySelector('option.typed')?.remove();
      option = new Option(`SWR ≤ ${typed.limit}`, String(typed.limit));
      option.className = 'typed';
      choice.add(option);
    }
    choice.value = option.value;
    choice.dispatchEvent(new Event('change'));
  });
}
