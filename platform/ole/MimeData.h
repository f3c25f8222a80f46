#pragma once
// The Qt side of clipboard and drag data, for the layer and the host's widgets: mime data made
// from a data source, the conversions of the standard formats, and drop effects as Qt actions.
#include "platform/ole/ClipboardFormats.h"

#include <QImage>
#include <QMimeData>

#include <utility>
#include <vector>

class COleDataSource;

// A copy of a data source's blocks that stays valid after the source is gone. Registered
// formats are read back only from this kind of mime data, so blocks that hold this process's
// own references never come from another program.
class DataSourceMimeData : public QMimeData {
public:
    explicit DataSourceMimeData(const COleDataSource& source);

    const std::vector<std::pair<FORMATETC, QByteArray>>& Blocks() const { return m_blocks; }
    const QByteArray* Block(CLIPFORMAT format) const;

private:
    std::vector<std::pair<FORMATETC, QByteArray>> m_blocks;
};

// A packed device-independent bitmap (header, colour table, pixels) as an image; a null image
// for a block that does not hold one.
QImage DibBlockToImage(const QByteArray& block);
// An image as a packed 32-bit bottom-up bitmap with straight alpha.
QByteArray ImageToDibBlock(const QImage& image);
// The bytes of a .bmp file holding the block, or empty.
QByteArray DibBlockToBmpFile(const QByteArray& block);

Qt::DropActions ToDropActions(DROPEFFECT effects);
// One effect as Qt's action: move before copy before link when several are given.
Qt::DropAction ToDropAction(DROPEFFECT effect);
// The MK_* key state a drop target is given, from a Qt drag event's buttons and modifiers.
DWORD DragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
DROPEFFECT FromDropAction(Qt::DropAction action);
DROPEFFECT FromDropActions(Qt::DropActions actions);
