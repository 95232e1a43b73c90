// The JSON observing-list reader: {"observingLists": {ID: {"name": ...,
// "objects": [{"designation", "name", "ra", "dec"}, ...]}, ...}}. Every list
// is read, in the order of their identifiers (sorted as text).
#include "session/list_formats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "platform/constants.h"
#include "platform/usertext.h"

namespace lists {

namespace {

std::string Text(const QJsonValue& v)
{
    if (!v.isString())
        return std::string();
    return QString::fromStdString(DropControls(v.toString().toStdString())).trimmed().toStdString();
}

} // namespace

bool ReadJsonLists(const std::string& text, sRead& out, std::string& err)
{
    QJsonParseError pe;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &pe);
    if (doc.isNull() || !doc.isObject()) {
        err = "the JSON cannot be read: " + pe.errorString().toStdString() + " at byte "
              + std::to_string(pe.offset);
        return false;
    }
    const QJsonValue all = doc.object().value("observingLists");
    if (!all.isObject()) {
        err = "the JSON has no \"observingLists\" object";
        return false;
    }
    out.format = Format::Json;
    const QJsonObject lists = all.toObject();
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        const QJsonObject l = it.value().toObject();
        sList list;
        list.title = Text(l.value("name"));
        if (list.title.empty())
            list.title = Text(QJsonValue(it.key()));
        const QJsonArray objects = l.value("objects").toArray();
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const QJsonObject o = objects.at(i).toObject();
            sRow row;
            row.where = "list '" + plat::MessageText(list.title) + "' object " + std::to_string(i + 1);
            const std::string designation = Text(o.value("designation"));
            const std::string name = Text(o.value("name"));
            row.label = !name.empty() ? name : designation;
            for (const std::string& n : {designation, name})
                if (!n.empty())
                    row.lookups.push_back(n);
            const QJsonValue ra = o.value("ra"), dec = o.value("dec");
            if (!ra.isUndefined() || !dec.isUndefined()) {
                double h = 0, d = 0;
                bool sexH = false, sexD = false;
                const std::string raText = Text(ra), decText = Text(dec);
                const std::string said = "ra/dec '" + plat::MessageText(raText) + "', '"
                                         + plat::MessageText(decText) + "'";
                if (!ParseAngle(raText, h, sexH) || !ParseAngle(decText, d, sexD))
                    row.problem = said + " cannot be read";
                else if (h < 0 || h >= 24 || d < -90 || d > 90)
                    row.problem = said + " out of range";
                else {
                    row.hasPos = true;
                    row.ra = h * 15 * kDeg;
                    row.dec = d * kDeg;
                }
            } else if (row.lookups.empty()) {
                row.problem = "neither a designation nor a name";
            }
            list.rows.push_back(row);
        }
        out.lists.push_back(list);
    }
    if (out.lists.empty()) {
        err = "the JSON holds no observing list";
        return false;
    }
    return true;
}

} // namespace lists
