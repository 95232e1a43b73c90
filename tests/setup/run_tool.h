#pragma once
// Runs an outside program to its end and captures what it says.
#include <QProcess>
#include <QStandardPaths>
#include <map>
#include <string>
#include <vector>

struct ToolRun {
    int status = -1; // exit status; -1 when it did not start or crashed
    std::string out, err;
};

// `env` adds or replaces variables ("" as a value removes one); `cwd` is the
// folder it runs in (the test's own when empty).
inline ToolRun RunTool(const std::string& program, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& env = {},
                       const std::string& cwd = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto& [k, v] : env) {
        if (v.empty())
            e.remove(QString::fromStdString(k));
        else
            e.insert(QString::fromStdString(k), QString::fromStdString(v));
    }
    p.setProcessEnvironment(e);
    if (!cwd.empty())
        p.setWorkingDirectory(QString::fromStdString(cwd));
    QStringList a;
    for (const std::string& s : args)
        a << QString::fromStdString(s);
    p.start(QString::fromStdString(program), a);
    ToolRun r;
    if (!p.waitForStarted(-1) || !p.waitForFinished(-1))
        return r;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    if (p.exitStatus() == QProcess::NormalExit)
        r.status = p.exitCode();
    return r;
}

// True when the program is on PATH.
inline bool HaveTool(const char* name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}
