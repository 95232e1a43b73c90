// The information text of the planetarium window: the description of the
// chosen object appended to the memo, the navigation target and the object
// shown in the picture. The text itself is built without widgets.
#include "app/mainwindow.h"

#include "app/object_info.h"
#include "platform/textconv.h"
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
        memInfo->appendPlainText(QString::fromStdString(plat::Cp1252ToUtf8(line)));
    naviRa_ = info.targetRa;
    naviDec_ = info.targetDec;
    naviName_ = info.targetName;
    if (info.setsShown)
        DrawObjPicture(type, info.pictureName, sw_[7], index);
}
