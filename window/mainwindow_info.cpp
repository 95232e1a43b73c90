// The information text of the planetarium window: the description of the
// chosen object appended to the memo, the navigation target and the object
// shown in the picture. The text itself is built without widgets.
#include "window/mainwindow.h"

#include "session/object_info.h"
#include "render/atlas.h"

#include <QPlainTextEdit>

void TfrmVMIRA::ShowObjInfo(sObjectId id)
{
    naviRa_ = 0;
    naviDec_ = 0;
    naviName_.clear();

    const sInfoContext ctx{sky_, atlas_->GetClickRa(), atlas_->GetClickDec()};
    const sObjInfo info = BuildObjInfo(ctx, id);

    if (info.clearMemo)
        memInfo->clear();
    for (const std::string& line : info.lines)
        memInfo->appendPlainText(
            QString::fromStdString(infotext::LineUtf8(id.Number(), line, sky_.place.name)));
    naviRa_ = info.targetRa;
    naviDec_ = info.targetDec;
    naviName_ = info.targetName;
    if (info.setsShown)
        DrawObjPicture(id, info.pictureName, view_.sw.realistic);
}
