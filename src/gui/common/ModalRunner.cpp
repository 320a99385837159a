#include "gui/common/ModalRunner.h"

#include <utility>

namespace Gui {
namespace {

ModalRunner& runner()
{
    static ModalRunner instance;
    return instance;
}

}  // namespace

int execModal(QDialog& dialog)
{
    if (runner()) {
        const int result = runner()(dialog);
        dialog.setResult(result);
        return result;
    }
    return dialog.exec();
}

ModalRunner setModalRunner(ModalRunner replacement)
{
    return std::exchange(runner(), std::move(replacement));
}

}  // namespace Gui
