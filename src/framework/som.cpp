/*
 * Finds the sound files and plays them, with the system beep as the fallback. A file name comes
 * from the settings or else from the sounds folder, which is searched for near the library, near
 * the program and in two fixed places. Playing first checks for the file and a sound server, then
 * uses a player kept per file.
 */
#include "framework/som.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QSettings>
#include <QSoundEffect>
#include <QUrl>

#include <dlfcn.h>
#include <unistd.h>

// The level is Info, so the debug messages below stay silent unless logging rules enable them.
Q_LOGGING_CATEGORY(lcSom, "vordo.som", QtInfoMsg)

namespace {

QString pastaDaBiblioteca()
{
    Dl_info info{};
    // Asks the loader which binary holds pastaSons: for /opt/app/lib/libx.so the folder is
    // /opt/app/lib.
    if (dladdr(reinterpret_cast<void *>(&pastaSons), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return {};
}

QString configuracao(const QString &chave, const QString &arquivoPadrao)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VORDO"), QStringLiteral("desossa"));
    const QString valor = settings.value(chave).toString();
    return valor.isEmpty() ? QDir(pastaSons()).filePath(arquivoPadrao) : valor;
}

// Qt Multimedia plays through a PulseAudio (or PipeWire) server. Without one it cannot play
// and fills the console with its failed attempts at every sound, so it is not asked at all.
bool servidorDeSom()
{
    // A server named in the environment is taken as present without trying it.
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    const QString sessao = QStringLiteral("/run/user/%1").arg(getuid());
    for (const QString &pasta : {qEnvironmentVariable("XDG_RUNTIME_DIR"), sessao})
        if (!pasta.isEmpty() && QFileInfo::exists(pasta + QStringLiteral("/pulse/native")))
            return true;
    return false;
}

bool semServidorDeSom()
{
    // Evaluated once per process, so the message appears once and a server started later is not
    // noticed until a restart.
    static const bool sem = [] {
        const bool semServidor = !servidorDeSom();
        if (semServidor)
            qCInfo(lcSom, "no sound server: the station's sounds fall back to the beep");
        return semServidor;
    }();
    return sem;
}

} // namespace

QString pastaSons()
{
    QStringList candidatas;
    for (const QString &base : {pastaDaBiblioteca(), QCoreApplication::applicationDirPath()}) {
        if (base.isEmpty())
            continue;
        candidatas << base + QStringLiteral("/../share/sounds") << base + QStringLiteral("/share/sounds")
                   << base + QStringLiteral("/../../share/sounds");
    }
    // Tried after the folders near the binaries: the order of the list is the priority, and the
    // first folder holding erro.wav wins.
    candidatas << QStringLiteral(VORDO_PASTA_DADOS "/sounds") << QStringLiteral(VORDO_SOURCE_DIR "/share/sounds");
    for (const QString &pasta : candidatas)
        if (QFileInfo::exists(pasta + QStringLiteral("/erro.wav")))
            return QDir::cleanPath(pasta);
    // With no match the last candidate is returned although erro.wav is not there; tocarArquivoSom
    // then beeps.
    return QDir::cleanPath(candidatas.last());
}

QString arquivoSomErro()
{
    return configuracao(QStringLiteral("sons/erro"), QStringLiteral("erro.wav"));
}
QString arquivoSomOk()
{
    return configuracao(QStringLiteral("sons/ok"), QStringLiteral("ok.wav"));
}

void tocarArquivoSom(const QString &arquivo)
{
    qCDebug(lcSom) << "sound" << QFileInfo(arquivo).fileName();
    try {
        if (!QFileInfo::exists(arquivo) || semServidorDeSom()) {
            QApplication::beep();
            return;
        }
        // One player per file, kept for the process: a player freed right away would cut the sound.
        static QHash<QString, QPointer<QSoundEffect>> players;
        QPointer<QSoundEffect> &player = players[arquivo];
        // Null for a file not played before, or when its player was destroyed.
        if (!player) {
            player = new QSoundEffect(qApp);
            player->setSource(QUrl::fromLocalFile(arquivo));
        }
        if (player->status() == QSoundEffect::Error) {
            QApplication::beep();
            return;
        }
        player->play();
    } catch (...) {
        qCDebug(lcSom) << "sound not played:" << arquivo;
    }
}

void SomErro()
{
    tocarArquivoSom(arquivoSomErro());
}
