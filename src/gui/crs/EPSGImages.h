#pragma once

// The pictures every EPSG form draws from: six image lists with fixed
// indexes, painted once with QPainter when the first user arrives and freed
// when the last user leaves. UI thread only.
//
//   ButtonsImageList_24          0 magnifying glass, 1 clear filter
//   DBImageList_96, _48          0 reference, 1 user, 2 working DB (pencil);
//                                96 also 3 right arrow
//   EntityImageList_16           0 grey cross (deprecated)
//   DBImageList_16               0 "E" tile, 1 person, 2 pencil
//   IntegrityStatusImageList_16  0 red disc with "!", 1 green disc with a
//                                tick, 2 plain grey disc

#include <QIcon>
#include <QPixmap>

#include <vector>

class QAbstractButton;

namespace Gui {

struct EPSGImageList {
    int size = 16;
    std::vector<QPixmap> images;

    int count() const { return static_cast<int>(images.size()); }
    // A null pixmap for an index outside the list.
    QPixmap pixmap(int index) const;
    QIcon icon(int index) const;
};

class TEPSG_ImagesForm {
public:
    // Adds a user, painting the lists for the first one.
    static void ActivateImages();
    // Removes a user; the last one frees the lists.
    static void releaseImages();
    static int userCount();
    // The registry while it has users; null otherwise.
    static TEPSG_ImagesForm* instance();
    // Image index of ButtonsImageList_24, centred on the button.
    static void setButtonImage(QAbstractButton* button, int imageIndex);

    EPSGImageList ButtonsImageList_24;
    EPSGImageList DBImageList_96;
    EPSGImageList EntityImageList_16;
    EPSGImageList DBImageList_16;
    EPSGImageList IntegrityStatusImageList_16;
    EPSGImageList DBImageList_48;

private:
    TEPSG_ImagesForm();
};

// A user of the images for the lifetime of the holder.
class EPSGImagesUser {
public:
    EPSGImagesUser() { TEPSG_ImagesForm::ActivateImages(); }
    ~EPSGImagesUser() { TEPSG_ImagesForm::releaseImages(); }
    EPSGImagesUser(const EPSGImagesUser&) = delete;
    EPSGImagesUser& operator=(const EPSGImagesUser&) = delete;
};

}  // namespace Gui
