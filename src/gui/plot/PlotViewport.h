#pragma once

// What an on-screen world-to-pixel transform needs of its window: the size
// of the visible area and the place and size of the image drawn three times
// as wide and as high behind it. The plot frame implements it; tests fake
// it. UI thread only.

class QImage;

namespace Gui {

class PlotViewport {
public:
    virtual ~PlotViewport() = default;

    // The visible area (the scroll box) in pixels.
    virtual int visibleWidth() const = 0;
    virtual int visibleHeight() const = 0;

    // The image's place relative to the visible area, and its size.
    virtual int imageLeft() const = 0;
    virtual int imageTop() const = 0;
    virtual int imageWidth() const = 0;
    virtual int imageHeight() const = 0;
    // Moves and sizes the image; a new size also resizes its picture.
    virtual void setImageBounds(int left, int top, int width, int height) = 0;

    // The picture that handlers draw their feedback into, none by default;
    // imageChanged asks for it to be shown again.
    virtual QImage* image() { return nullptr; }
    virtual void imageChanged() {}
};

}  // namespace Gui
