// Printing the page: the printed page shows the window as drawn, results and all.
import { alikeShare, check, picture, settled, windowRect } from "./window.mjs";

// The area the toolkit's windows cover on the page (the calculator's, a hint's beside it).
const windowsArea = (page) => page.evaluate(() => {
  const rects = [...document.querySelector("#qt-shadow-container").shadowRoot.querySelectorAll("canvas")]
    .filter((canvas) => canvas.width > 0 && canvas.getClientRects().length > 0)
    .map((canvas) => canvas.getBoundingClientRect());
  const x = Math.min(...rects.map((r) => r.left)), y = Math.min(...rects.map((r) => r.top));
  return { x, y, width: Math.max(...rects.map((r) => r.right)) - x, height: Math.max(...rects.map((r) => r.bottom)) - y };
});

export async function checkPrinting(page, results) {
  await settled(page);
  const covered = await windowsArea(page);
  const drawn = await picture(page, covered);
  // Compared within the calculator's window: the page around a hint beside it prints white.
  const [rect, scale] = [await windowRect(page), await page.evaluate(() => devicePixelRatio)];
  const area = { x: Math.round((rect.x - covered.x) * scale), y: Math.round((rect.y - covered.y) * scale),
                 width: Math.round(rect.width * scale), height: Math.round(rect.height * scale) };
  // Printed as the browser prints, which tells the page first; then the page's print layout.
  const pdf = await page.pdf({ format: "A4", landscape: true });
  await page.emulateMediaType("print");
  try {
    const place = await page.$eval("#print", (e) => e.getBoundingClientRect().toJSON());
    const printed = place.width > 0 ? await picture(page, place) : null;
    const share = printed ? await alikeShare(page, printed, drawn, { area }) : 0;
    check(results, Buffer.from(pdf).includes("/Subtype /Image") && share >= 0.99,
          `printed, the page shows the window as drawn: ${(share * 100).toFixed(2)} % of pixels alike`,
          printed, "printed");
  } finally {
    await page.emulateMediaType(null);
  }
}
