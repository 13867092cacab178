// The one Qt application, its main thread and the dialog font.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include "platform/pm/core.h"
#include "platform/pm/pmdialog.h"
#include "platform/pm/qtext.h"
#include "platform/pm/queue.h"
#include "platform/os/waitservice.h"

namespace pm {
namespace detail {

namespace {

std::atomic<bool> haveMain{false};
std::thread::id mainThread;
HAB mainHab = 0;

// The dialog font: a Japanese gothic from the distribution's packages, with fallbacks.
QFont chooseDialogFont() {
  const char16_t* candidates[] = {u"IPAGothic", u"IPAPGothic", u"Noto Sans CJK JP",
                                  u"VL Gothic", u"TakaoGothic"};
  QStringList families = QFontDatabase::families();
  for (const char16_t* name : candidates) {
    QString family = QString::fromUtf16(name);
    if (families.contains(family)) return QFont(family, 10);
  }
  return QFont(QApplication::font().family(), 10);
}

QFont& dialogFontStorage() {
  static QFont font;
  return font;
}

// The toolkit keeps its own settings (the file dialog's visited folders, side bar and view) in
// the user's configuration, $HOME/.config/QtProject.conf. Everything KAPO writes stays in its
// folder: the toolkit's user settings point below a file, where nothing can be read or written.
void keepToolkitSettingsOut() {
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

std::string& runtimeDirectory() {
  static std::string made;
  return made;
}

// Ctrl+C in the terminal or the end of the session: the directory goes too. The toolkit leaves
// it empty, so rmdir, which a signal handler may call, is enough; then the signal's own end.
void removeRuntimeDirectoryAndEnd(int signal) {
  rmdir(runtimeDirectory().c_str());
  raise(signal);  // the handler was reset on entry
}

// The toolkit looks into its runtime directory at start and warns on every start when
// XDG_RUNTIME_DIR is unset (su, a bare X server, a container): it gets a private one, mode 0700,
// removed when the program ends.
void provideRuntimeDirectory() {
  const char* set = std::getenv("XDG_RUNTIME_DIR");
  if (set && *set) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string& made = runtimeDirectory();
  made = std::string(tmp && *tmp ? tmp : "/tmp") + "/kapo-runtime-XXXXXX";
  if (!mkdtemp(made.data())) return;  // the toolkit then says so and uses its default
  setenv("XDG_RUNTIME_DIR", made.c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDirectory(), ignored);
  });
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    if (action.sa_handler != SIG_DFL) continue;  // ignored or handled by whoever started us
    action.sa_handler = removeRuntimeDirectoryAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace

bool isMainThread() { return !haveMain || std::this_thread::get_id() == mainThread; }

bool haveApplication() { return haveMain && QCoreApplication::instance() != nullptr; }

void ensureApplication() {
  if (haveMain) return;
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "kapo";
    static char* argv[] = {name, nullptr};
    provideRuntimeDirectory();
    new QApplication(argc, argv);
  }
  keepToolkitSettingsOut();
  // The window system ends the program through WM_QUIT; closing a window ends no loop by itself.
  QApplication::setQuitOnLastWindowClosed(false);
  mainThread = std::this_thread::get_id();
  haveMain = true;
  dialogFontStorage() = chooseDialogFont();
  QApplication::setFont(dialogFontStorage());
  // The program speaks Japanese: so do the toolkit's own file and font dialogs, when the
  // toolkit's translations are installed (English otherwise).
  static QTranslator toolkitTexts;
  if (toolkitTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&toolkitTexts);
  createDispatcher();
  // The main thread goes on answering other threads' calls while it waits for a thread or a
  // semaphore, so that a worker in a call to a live window can end.
  os::setWaitService([] { return drainCalls(); });
  installInputFilters();
}

void setMainAnchorBlock(HAB hab) { mainHab = hab; }
HAB mainAnchorBlock() { return mainHab; }

const QFont& dialogFont() {
  ensureApplication();
  return dialogFontStorage();
}

DialogUnits dialogUnits() {
  QFontMetricsF fm(dialogFont());
  // A unit is a quarter of the average character width and an eighth of the character height.
  double avg = fm.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 52.0;
  return DialogUnits{avg / 4.0, fm.height() / 8.0};
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

PCSZ PmDialogFontName() {
  static std::string name;
  if (name.empty()) {
    const QFont& f = dialogFont();
    fromQ(QString::number(f.pointSize()) + QLatin1Char('.') + f.family(), name);
  }
  return name.c_str();
}
