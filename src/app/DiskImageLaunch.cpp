/*
 * Builds the callbacks with which SmartAppDelegate makes its offer, and the step that starts a
 * copy. standardEnvironment works out the program's folder and the executable's place inside it
 * straight away; when the launch callback runs, it joins that place to the copy's folder and hands
 * the result to launchCopy. There a trial run comes first, and the starter is called only if the
 * trial found no problem. Trial and detached start share one environment, so the trial meets the
 * conditions of the real run.
 */
#include "app/DiskImageLaunch.h"

#include "app/ResourceCheck.h"
#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/Application.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Applies to the start and to the finish separately, so a trial can block the caller for about 40
// seconds.
constexpr int kTrialMilliseconds = 20000;

// With the error code overload a missing or unreadable path answers false instead of throwing.
bool isDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The environment a copy runs in: it finds its resources beside itself.
QProcessEnvironment copyEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A child inherits this process's variables, so a value set here would otherwise reach the
    // copy.
    environment.remove(QStringLiteral("OSTREL_RESOURCES"));
    return environment;
}

bool startDetached(const std::string& program) {
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setProcessEnvironment(copyEnvironment());
    return process.startDetached();
}

// Runs the program's resource check; answers what went wrong, empty when nothing.
std::string tryProgram(const std::string& program) {
    QProcess trial;
    trial.setProgram(QString::fromStdString(program));
    trial.setArguments({QString::fromUtf8(ResourceCheck::commandLineOption)});
    trial.setProcessEnvironment(copyEnvironment());
    trial.start();
    if (!trial.waitForStarted(kTrialMilliseconds))
        return "It could not be run: " + trial.errorString().toStdString();
    if (!trial.waitForFinished(kTrialMilliseconds)) {
        trial.kill();
        // kill() returns before the process is gone; this short wait lets it end before trial is
        // destroyed.
        trial.waitForFinished(1000);
        return "It did not answer.";
    }
    // The exit code means something only after a normal exit, so a crash has to be ruled out as
    // well.
    if (trial.exitStatus() == QProcess::NormalExit && trial.exitCode() == 0)
        return {};
    const std::string said = trial.readAllStandardError().trimmed().toStdString();
    return said.empty() ? "It stopped with the exit code " + std::to_string(trial.exitCode()) + "."
                        : "It reports:\n" + said;
}

} // namespace

void DiskImageLaunch::dealWithLaunchFromDiskImage() {
    dealWithLaunchFromDiskImage(standardEnvironment());
}

void DiskImageLaunch::dealWithLaunchFromDiskImage(SmartAppDelegate::DiskImageEnvironment environment) {
    SmartAppDelegate offer;
    offer.diskImageEnvironment = std::move(environment);
    offer.dealWithLaunchFromDiskImage();
}

std::string DiskImageLaunch::programFolder(const std::string& executable) {
    const fs::path folder = fs::path(executable).parent_path();
    // Checked first, so a resources folder beside the executable wins even inside bin. Without
    // one, /opt/x/bin/ostrel gives /opt/x if /opt/x/share/ostrel exists, else /opt/x/bin.
    if (isDirectory(folder / "resources"))
        return folder.string();
    if (folder.filename() == "bin" && isDirectory(folder.parent_path() / "share" / "ostrel"))
        return folder.parent_path().string();
    return folder.string();
}

SmartAppDelegate::DiskImageEnvironment DiskImageLaunch::standardEnvironment(const std::string& executable,
                                                                            Starter start) {
    const std::string program = executable.empty() ? Bundle::executablePath() : executable;
    const std::string folder = programFolder(program);
    // Where the executable sits inside the folder, the same in every copy.
    const std::string inside = fs::path(program).lexically_relative(folder).string();
    if (!start)
        start = startDetached;

    // Starting from the delegate's own environment keeps its defaults for whatever is not replaced
    // below.
    auto environment = SmartAppDelegate().diskImageEnvironment;
    environment.bundlePath = [folder] { return folder; };
    // Captured by value, because the callback outlives this function's locals.
    environment.launch = [inside, start](const std::string& copy) {
        return launchCopy((fs::path(copy) / inside).string(), start);
    };
    // The shell's own quit names the shell as sender; here the copy takes over
    // through the application's quit sequence, which saves the states.
    environment.terminate = [] {
        if (Application* application = Application::shared())
            application->terminate(nullptr);
    };
    return environment;
}

bool DiskImageLaunch::launchCopy(const std::string& program, const Starter& start) {
    std::string problem = tryProgram(program);
    if (problem.empty() && !start(program))
        problem = "It could not be started.";
    if (problem.empty())
        return true;
    logMessage("the copy at " + program + " cannot take over: " + problem);
    Alert alert;
    alert.style = Alert::Style::Warning;
    alert.messageText = "The copy in the Applications folder could not be started.";
    alert.informativeText = "The copy at " + program + " does not find everything it needs. " + problem +
                            "\n\nThis copy keeps running.";
    alert.buttons = {"OK"};
    AlertPresenter::shared().runModal(alert);
    return false;
}
