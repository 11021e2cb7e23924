/*
 * Builds display objects from image, shape and text symbols. The values are used as they come,
 * without range checks, so they must have been checked when the symbol was read. buildShape()
 * replays the items in order into the one Graphics of the new Shape.
 */
#include "runtime/assets/SymbolBuilder.h"

#include "runtime/display/Image.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace rt {

namespace {

void drawItem(Graphics& g, const ShapeItem& item) {
  // The line style is set for an item without a stroke too, because the items share one Graphics
  // and an earlier item's stroke must not carry over.
  if (item.stroke) g.lineStyle(item.strokeWidth, item.stroke->rgb, item.stroke->alpha);
  else g.lineStyle();
  if (item.fill) g.beginFill(item.fill->rgb, item.fill->alpha);
  const auto& n = item.numbers;
  switch (item.kind) {
    case ShapeItem::Kind::Rect:
      // The corner arguments are twice the radius: a radius of 5 is passed as 10 and 10.
      if (item.radius > 0) g.drawRoundRect(n[0], n[1], n[2], n[3], 2 * item.radius, 2 * item.radius);
      else g.drawRect(n[0], n[1], n[2], n[3]);
      break;
    case ShapeItem::Kind::Circle: g.drawCircle(n[0], n[1], n[2]); break;
    case ShapeItem::Kind::Ellipse: g.drawEllipse(n[0], n[1], n[2], n[3]); break;
    case ShapeItem::Kind::Path:
    case ShapeItem::Kind::Line:
      // Needs at least one point; readPoints() refuses fewer than two. A closed path of three
      // points gets two lines and a third back to the start.
      g.moveTo(item.points[0].x, item.points[0].y);
      for (std::size_t i = 1; i < item.points.size(); ++i) g.lineTo(item.points[i].x, item.points[i].y);
      if (item.closed) g.lineTo(item.points[0].x, item.points[0].y);
      break;
  }
  if (item.fill) g.endFill();
}

}  // namespace

DisplayObjectPtr buildImage(const ImageSymbol& s) {
  return std::make_shared<Image>(s.file.string(), s.width, s.height, s.anchorX, s.anchorY);
}

DisplayObjectPtr buildShape(const ShapeSymbol& s) {
  auto shape = std::make_shared<Shape>();
  for (const auto& item : s.items) drawItem(shape->graphics(), item);
  return shape;
}

DisplayObjectPtr buildText(const TextSymbol& s) {
  auto text = std::make_shared<TextField>();
  text->setText(s.text);
  text->setFont(s.font);
  text->setSize(s.size);
  text->setColor(s.color);
  text->setAlign(s.align);
  text->setWordWrap(s.wrap);
  text->setBox(s.width, s.height);
  return text;
}

}  // namespace rt
