// The information text of the planetarium window: the description of the
// chosen object appended to the memo, the navigation target and the object
// shown in the picture. The text itself is built without widgets.
#include "window/mainwindow.h"

#include "session/object_info.h"
#include "render/atlas.h"

#include <QPlainTextEdit>

void TfrmVMIRA::ShowObjInfo(int type, int index)
{
    naviRa_ = 0;
    naviDec_ = 0;
    naviName_.clear();

    sInfoContext ctx;
    ctx.clock = mjd_;
    ctx.loc = location_;
    ctx.place = sys_.selected;
    // The offsets in force at the clock's instant (a zone's summer time).
    ctx.place.zone = zone_;
    ctx.place.summer = summer_;
    ctx.star = star_.get();
    ctx.nebula = nebula_.get();
    ctx.cons = &cons_;
    ctx.bodies = &bodies_;
    ctx.clickRa = atlas_->GetClickRa();
    ctx.clickDec = atlas_->GetClickDec();
    const sObjInfo info = BuildObjInfo(ctx, type, index);

    if (info.clearMemo)
        memInfo->clear();
    for (const std::string& line : info.lines)
        memInfo->appendPlainText(QString::fromStdString(infotext::LineUtf8(type, line, ctx.place.name)));
    naviRa_ = info.targetRa;
    naviDec_ = info.targetDec;
    naviName_ = info.targetName;
    if (info.setsShown)
        DrawObjPicture(type, info.pictureName, view_.sw.realistic, index);
}
