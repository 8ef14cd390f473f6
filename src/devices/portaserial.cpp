/*
 * Resolves configured port names to system devices, opens and closes the serial ports of the scale
 * and the reader, and keeps their line settings in an INI file. A MapaPortasSerial turns the name
 * into a device; opening first closes the port, which stores its old settings, then probes the
 * device with a separate port object and only then opens it. The reader's port is also bound to a
 * PacoteDados that cuts its bytes into packets. Detection listens on the current port and then on
 * the candidates, and reports its finding for the caller to act on.
 */
#include "devices/portaserial.h"

#include "devices/pacotedados.h"
#include "devices/parametrizacaoperiferico.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QSettings>
#include <QTcpSocket>

#include <algorithm>
#include <array>

Q_LOGGING_CATEGORY(lcPortas, "vordo.devices.ports")

namespace {

constexpr std::array<qint32, 15> kTaxasBalanca{110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                               19200, 38400, 56000, 57600, 115200, 128000, 256000};
// The reader accepts fewer rates than the scale: 115200 is applied to a scale's port but leaves a
// reader's port at the rate it had.
constexpr std::array<qint32, 6> kTaxasLeitor{2400, 4800, 9600, 14400, 19200, 38400};

const QString kArquivoPorta = QStringLiteral("PORT.INI");

template <std::size_t N> bool contem(const std::array<qint32, N> &lista, qint32 valor)
{
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

// A rate not accepted by the caller, or data bits outside 5 to 8, leave the port's current value.
// Stop bits, parity and flow control are set on every call. QSerialPort keeps settings made while
// closed and applies them on opening, so this may run before open.
void aplicarLinha(QSerialPort &porta, int baudRate, bool baudAceito, int dataBits, double stopBits,
                  TParidadePeriferico paridade, TControleFluxo fluxo)
{
    if (baudAceito)
        porta.setBaudRate(baudRate);
    if (dataBits >= 5 && dataBits <= 8)
        porta.setDataBits(static_cast<QSerialPort::DataBits>(dataBits));
    // Both 1 and 1.5 are exact in a double, so comparing with == is reliable. Any other value, the
    // 0 of a cleared record included, selects two stop bits.
    if (stopBits == 1)
        porta.setStopBits(QSerialPort::OneStop);
    else if (stopBits == 1.5)
        porta.setStopBits(QSerialPort::OneAndHalfStop);
    else
        porta.setStopBits(QSerialPort::TwoStop);
    switch (paridade) {
    case ppNenhum:
        porta.setParity(QSerialPort::NoParity);
        break;
    case ppPar:
        porta.setParity(QSerialPort::EvenParity);
        break;
    case ppImpar:
        porta.setParity(QSerialPort::OddParity);
        break;
    case ppMarca:
        porta.setParity(QSerialPort::MarkParity);
        break;
    default:
        porta.setParity(QSerialPort::SpaceParity);
        break;
    }
    switch (fluxo) {
    case cfHardware:
        porta.setFlowControl(QSerialPort::HardwareControl);
        break;
    case cfSoftware:
        porta.setFlowControl(QSerialPort::SoftwareControl);
        break;
    default:
        porta.setFlowControl(QSerialPort::NoFlowControl);
        break;
    }
}

// The result ends with a slash, so callers can append a file name directly. A blank folder selects
// the module's temporary one.
QString pastaOuTemporaria(const QString &pasta)
{
    if (pasta.trimmed().isEmpty())
        return pastaTemporaria();
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

// The scale's port objects have no name: their keys sit outside any group.
void entrarSecao(QSettings &ini, const QSerialPort &porta)
{
    // Saving and loading both enter the section here, so they agree on where the keys are. A port
    // with an object name gets a group of its own and can share one file with other ports.
    if (!porta.objectName().isEmpty())
        ini.beginGroup(porta.objectName());
}

bool abrirLimpando(QSerialPort &porta)
{
    if (!porta.open(QIODevice::ReadWrite)) {
        qCInfo(lcPortas) << "port" << porta.portName() << "did not open:" << porta.errorString();
        return false;
    }
    // Clearing needs an open port, so it follows open. It drops bytes left in the buffers, which
    // would otherwise be taken for a fresh reading.
    porta.clear(QSerialPort::AllDirections);
    return true;
}

} // namespace

MapaPortasSerial::MapaPortasSerial() = default;

QStringList MapaPortasSerial::candidatos() const
{
    // The system is asked on first need and the list is kept, so COM numbers do not shift between
    // two calls on the same map. A port plugged in afterwards does not appear in it.
    if (!m_candidatos)
        m_candidatos = portasDoSistema();
    return *m_candidatos;
}

MapaPortasSerial MapaPortasSerial::doModulo()
{
    MapaPortasSerial mapa;
    // The names are read from the same PORT.INI that receives the port settings, but from its
    // "Portas" group. Without the file the map has no explicit names and COMn goes by position.
    mapa.carregar(pastaTemporaria() + kArquivoPorta);
    return mapa;
}

QStringList MapaPortasSerial::portasDoSistema()
{
    QStringList portas;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        portas.append(info.systemLocation());
    QCollator natural;
    // Numeric order puts ttyS2 before ttyS10, where plain text order would do the opposite. The
    // position in this list decides which device a COM number means, so changing the sort
    // renumbers the ports.
    natural.setNumericMode(true);
    std::sort(portas.begin(), portas.end(), natural);
    return portas;
}

void MapaPortasSerial::definir(const QString &nome, const QString &dispositivo)
{
    // The name is trimmed and upper-cased exactly as dispositivo does when looking it up, so
    // "com3" and " COM3 " are the same entry. The device keeps its case.
    m_explicitos.insert(nome.trimmed().toUpper(), dispositivo);
}

void MapaPortasSerial::carregar(const QString &arquivoIni)
{
    if (!QFileInfo::exists(arquivoIni))
        return;
    QSettings ini(arquivoIni, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Portas"));
    const QStringList chaves = ini.childKeys();
    for (const QString &chave : chaves)
        definir(chave, ini.value(chave).toString());
}

// An explicit name wins over the COM numbering, and a name matching neither is taken as the device
// itself. With the ports /dev/ttyS0 and /dev/ttyUSB0, COM2 gives /dev/ttyUSB0, while COM5 has no
// position and comes back as "COM5".
QString MapaPortasSerial::dispositivo(const QString &nome) const
{
    const QString chave = nome.trimmed().toUpper();
    if (const auto it = m_explicitos.constFind(chave); it != m_explicitos.constEnd())
        return it.value();
    static const QRegularExpression com(QStringLiteral("^COM([0-9]+)$"));
    if (const auto m = com.match(chave); m.hasMatch()) {
        // Too many digits for an int make toInt return 0, which the range check below rejects
        // along with COM0.
        const int n = m.captured(1).toInt();
        const QStringList portas = candidatos();
        if (n >= 1 && n <= portas.size())
            return portas.at(n - 1);
    }
    // The original spelling is returned, not the upper-cased key, because device paths can be
    // case-sensitive.
    return nome.trimmed();
}

// The reverse of dispositivo, with explicit names first. If several of them point to the same
// device, the first one in the container's order is returned. Otherwise the index in the list plus
// one gives the number, so index 1 is COM2.
QString MapaPortasSerial::nomeDe(const QString &dispositivo) const
{
    for (auto it = m_explicitos.constBegin(); it != m_explicitos.constEnd(); ++it) {
        if (it.value() == dispositivo)
            return it.key();
    }
    const qsizetype i = candidatos().indexOf(dispositivo);
    if (i >= 0)
        return QStringLiteral("COM%1").arg(i + 1);
    return dispositivo;
}

// Tests a device by really opening and closing it. QSerialPort opens with exclusive access, so a
// device that is already open, even in this program, counts as unavailable.
bool portaDisponivel(const QString &dispositivo)
{
    if (dispositivo.trimmed().isEmpty())
        return false;
    QSerialPort teste;
    teste.setPortName(dispositivo);
    if (!teste.open(QIODevice::ReadWrite))
        return false;
    teste.close();
    return true;
}

void aplicarLinhaBalanca(QSerialPort &porta, const TParametrizacaoPeriferico &p)
{
    aplicarLinha(porta, p.BitsSegundos, contem(kTaxasBalanca, p.BitsSegundos), p.BitsDados, p.BitsParada, p.Paridade,
                 p.ControleFluxo);
}

void aplicarLinhaLeitor(QSerialPort &porta, const TParametrizacaoPeriferico &p)
{
    aplicarLinha(porta, p.BitsSegundosLeitor, contem(kTaxasLeitor, p.BitsSegundosLeitor), p.BitsDadosLeitor,
                 p.BitsParadaLeitor, p.ParidadeLeitor, p.ControleFluxoLeitor);
}

bool abrirPortaBalanca(QSerialPort &porta, const TParametrizacaoPeriferico &parametro, const MapaPortasSerial &mapa,
                       QString *aviso, const QString &pasta)
{
    if (aviso)
        aviso->clear();
    // Closing comes first for two reasons: the old settings are stored before the new ones replace
    // them, and the device is released, without which the probe below would find it busy.
    fecharPorta(porta, pasta);
    if (parametro.Parametrizado) {
        porta.setPortName(mapa.dispositivo(parametro.PortaComunicacao));
        aplicarLinhaBalanca(porta, parametro);
    }
    // With no port configured the result is false and the warning stays empty. The warning is
    // filled only when the probe fails; if the later opening fails, that is just logged.
    if (parametro.PortaComunicacao.isEmpty())
        return false;
    if (!portaDisponivel(mapa.dispositivo(parametro.PortaComunicacao))) {
        if (aviso)
            *aviso = avisoPortaIndisponivel(parametro.PortaComunicacao);
        return false;
    }
    return abrirLimpando(porta);
}

bool abrirPortaLeitor(QSerialPort &porta, PacoteDados &pacote, TParametrizacaoPeriferico &parametro,
                      const MapaPortasSerial &mapa, QString *aviso, const QString &pasta)
{
    if (aviso)
        aviso->clear();
    const QString folder = pastaOuTemporaria(pasta);
    fecharPorta(porta, folder);
    // Without a parameter row the port takes the settings stored in the folder, and its name is
    // written into the caller's record so that the lookup and the warning below use it.
    if (!parametro.Parametrizado) {
        carregarConfiguracaoPorta(porta, folder, kArquivoPorta);
        parametro.PortaComunicacaoLeitor = porta.portName();
    }
    const QString dispositivo = mapa.dispositivo(parametro.PortaComunicacaoLeitor);
    if (!portaDisponivel(dispositivo)) {
        if (aviso)
            *aviso = avisoLeitorIndisponivel(parametro.PortaComunicacaoLeitor);
        return false;
    }
    porta.setPortName(dispositivo);
    if (parametro.Parametrizado)
        aplicarLinhaLeitor(porta, parametro);
    // Binding returns early when this port is already bound, but configurar clears the cutter in
    // either case, so a partial packet from an earlier opening does not join the new data.
    pacote.setDispositivo(&porta);
    // Line mode stays off, so with both strings empty each chunk read is handed on as one packet.
    pacote.configurar(parametro.StringInicioLeitor.toLatin1(), parametro.StringFimLeitor.toLatin1());
    return abrirLimpando(porta);
}

void fecharPorta(QSerialPort &porta, const QString &pasta)
{
    if (!porta.isOpen())
        return;
    // Settings are stored while the port is still open, and a port already closed writes nothing,
    // so repeated calls do not touch the file.
    gravarConfiguracaoPorta(porta, pasta, kArquivoPorta);
    porta.clear(QSerialPort::AllDirections);
    porta.close();
}

void fecharPorta(QTcpSocket &cliente)
{
    // Abort drops the connection at once, whereas close alone would wait for unsent bytes to go
    // out.
    cliente.abort();
    cliente.close();
}

QString textoBaudRate(qint32 baudRate)
{
    if (contem(kTaxasBalanca, baudRate))
        return QString::number(baudRate);
    // The number itself is lost in this word, so gravarConfiguracaoPorta stores it under a
    // separate key.
    return QStringLiteral("Custom");
}

QString textoStopBits(QSerialPort::StopBits bits)
{
    switch (bits) {
    case QSerialPort::OneAndHalfStop:
        return QStringLiteral("1.5");
    case QSerialPort::TwoStop:
        return QStringLiteral("2");
    default:
        return QStringLiteral("1");
    }
}

QString textoDataBits(QSerialPort::DataBits bits)
{
    // The enum values equal the number of bits, so Data8 is written as "8" and can be cast back
    // when loading.
    return QString::number(int(bits));
}

// These words are compared literally, case included, when the settings are loaded; a change here
// must be made there too.
QString textoParity(QSerialPort::Parity paridade)
{
    switch (paridade) {
    case QSerialPort::OddParity:
        return QStringLiteral("Odd");
    case QSerialPort::EvenParity:
        return QStringLiteral("Even");
    case QSerialPort::MarkParity:
        return QStringLiteral("Mark");
    case QSerialPort::SpaceParity:
        return QStringLiteral("Space");
    default:
        return QStringLiteral("None");
    }
}

QString textoFlowControl(QSerialPort::FlowControl fluxo)
{
    switch (fluxo) {
    case QSerialPort::HardwareControl:
        return QStringLiteral("Hardware");
    case QSerialPort::SoftwareControl:
        return QStringLiteral("Software");
    default:
        return QStringLiteral("None");
    }
}

void gravarConfiguracaoPorta(const QSerialPort &porta, const QString &pasta, const QString &arquivo)
{
    const QString folder = pastaOuTemporaria(pasta);
    QDir().mkpath(folder);
    // QSettings merges with what the file already holds, so the "Portas" group and other ports'
    // groups survive this write.
    QSettings ini(folder + arquivo, QSettings::IniFormat);
    entrarSecao(ini, porta);
    ini.setValue(QStringLiteral("Port"), porta.portName());
    const QString baud = textoBaudRate(porta.baudRate());
    ini.setValue(QStringLiteral("BaudRate"), baud);
    // A rate of 230400 is stored as "Custom" plus CustomBaudRate=230400. Going back to 9600
    // removes the second key, so no stale number stays behind.
    if (baud == u"Custom")
        ini.setValue(QStringLiteral("CustomBaudRate"), QString::number(porta.baudRate()));
    else
        ini.remove(QStringLiteral("CustomBaudRate"));
    ini.setValue(QStringLiteral("StopBits"), textoStopBits(porta.stopBits()));
    ini.setValue(QStringLiteral("DataBits"), textoDataBits(porta.dataBits()));
    ini.setValue(QStringLiteral("Parity"), textoParity(porta.parity()));
    ini.setValue(QStringLiteral("FlowControl"), textoFlowControl(porta.flowControl()));
    // Syncing writes the file now, so that the status below reflects a failed write. The caller is
    // not told; the failure is only logged.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        qCInfo(lcPortas) << "could not store the port settings in" << ini.fileName();
}

// Returns false with the port untouched when the file or its "Port" key is missing. Past that
// point it returns true, and a missing or unreadable value leaves that setting as it was.
bool carregarConfiguracaoPorta(QSerialPort &porta, const QString &pasta, const QString &arquivo)
{
    const QString caminho = pastaOuTemporaria(pasta) + arquivo;
    if (!QFileInfo::exists(caminho))
        return false;
    QSettings ini(caminho, QSettings::IniFormat);
    entrarSecao(ini, porta);
    if (!ini.contains(QStringLiteral("Port")))
        return false;
    porta.setPortName(ini.value(QStringLiteral("Port")).toString());

    const QString baud = ini.value(QStringLiteral("BaudRate")).toString();
    bool ok = false;
    const int taxa =
        baud == u"Custom" ? ini.value(QStringLiteral("CustomBaudRate")).toString().toInt(&ok) : baud.toInt(&ok);
    if (ok && taxa > 0)
        porta.setBaudRate(taxa);

    const QString stop = ini.value(QStringLiteral("StopBits")).toString();
    if (stop == u"1")
        porta.setStopBits(QSerialPort::OneStop);
    else if (stop == u"1.5")
        porta.setStopBits(QSerialPort::OneAndHalfStop);
    else if (stop == u"2")
        porta.setStopBits(QSerialPort::TwoStop);

    // The conversion sets ok anew, so a bad baud rate above does not affect the data bits.
    const int dados = ini.value(QStringLiteral("DataBits")).toString().toInt(&ok);
    if (ok && dados >= 5 && dados <= 8)
        porta.setDataBits(static_cast<QSerialPort::DataBits>(dados));

    const QString paridade = ini.value(QStringLiteral("Parity")).toString();
    if (paridade == u"None")
        porta.setParity(QSerialPort::NoParity);
    else if (paridade == u"Odd")
        porta.setParity(QSerialPort::OddParity);
    else if (paridade == u"Even")
        porta.setParity(QSerialPort::EvenParity);
    else if (paridade == u"Mark")
        porta.setParity(QSerialPort::MarkParity);
    else if (paridade == u"Space")
        porta.setParity(QSerialPort::SpaceParity);

    // "Custom" flow control has no counterpart here and keeps the current setting.
    const QString fluxo = ini.value(QStringLiteral("FlowControl")).toString();
    if (fluxo == u"None")
        porta.setFlowControl(QSerialPort::NoFlowControl);
    else if (fluxo == u"Hardware")
        porta.setFlowControl(QSerialPort::HardwareControl);
    else if (fluxo == u"Software")
        porta.setFlowControl(QSerialPort::SoftwareControl);
    return true;
}

// Listens for the first bytes from a device without sending anything, so a scale that speaks only
// when asked yields an empty text. The port keeps its line settings and, once opened, is left open
// on return, whether or not data came.
QString lerPortaSerial(QSerialPort &porta, const QString &dispositivo)
{
    porta.close();
    porta.setPortName(dispositivo);
    if (!porta.open(QIODevice::ReadWrite))
        return {};
    // Waits at most 31 times 4 ms, about 124 ms, and returns as soon as something is read.
    for (int i = 0; i < 31; ++i) {
        porta.waitForReadyRead(4);
        // A timeout only means that nothing has arrived yet, so the loop goes on; other errors,
        // apart from an unsupported operation, end the attempt.
        if (porta.error() != QSerialPort::NoError && porta.error() != QSerialPort::TimeoutError &&
            porta.error() != QSerialPort::UnsupportedOperationError)
            return {};
        const QByteArray lido = porta.read(1024);
        if (!lido.isEmpty())
            return QString::fromLatin1(lido);
    }
    return {};
}

std::optional<ResultadoDeteccao> detectarPortaSerialBalanca(const TParametrizacaoPeriferico &parametro,
                                                            QSerialPort &porta, const MapaPortasSerial &mapa)
{
    // No value means that detection is switched off, which differs from a result whose encontrada
    // is false: there the search ran and found nothing.
    if (parametro.detectar_porta_serial != 1)
        return std::nullopt;
    ResultadoDeteccao resultado;
    const QString atual = porta.portName();
    // The port in use is tried first. If it delivers data, the configured name is reported as it
    // stands and no candidate is opened.
    if (!atual.isEmpty() && !lerPortaSerial(porta, atual).isEmpty()) {
        resultado.encontrada = true;
        resultado.porta = parametro.PortaComunicacao;
        return resultado;
    }
    // The limit bounds the blocking time: 20 silent ports at about 124 ms each take roughly 2.5
    // seconds, plus the time to open them.
    const QStringList candidatos = mapa.candidatos().mid(0, 20);
    for (const QString &dispositivo : candidatos) {
        if (lerPortaSerial(porta, dispositivo).isEmpty())
            continue;
        resultado.encontrada = true;
        resultado.porta = mapa.nomeDe(dispositivo);
        // Devices are compared, not names, so two names for the same device do not ask for the
        // parameter to be rewritten.
        resultado.gravar = dispositivo != mapa.dispositivo(parametro.PortaComunicacao);
        return resultado;
    }
    return resultado;
}

QString tituloAdvertencia()
{
    // The context and the source text together are the translation key, so rewording a text here
    // detaches it from its translations.
    return QCoreApplication::translate("Rotinas", ".:: Advertência ::.");
}

QString avisoPortaIndisponivel(const QString &porta)
{
    return QCoreApplication::translate("Rotinas", "Porta de Comunicação parametrizada \"%1\" não existe ou está "
                                                  "indisponível.")
        .arg(porta);
}

QString avisoAberturaTcp(const QString &ip, int porta, const QString &erro)
{
    // The error text goes in last, so a "%1" inside it is not replaced by a later argument.
    return QCoreApplication::translate("Rotinas", "Não foi possível abrir a porta de comunicação \"%1:%2\n%3")
        .arg(ip)
        .arg(porta)
        .arg(erro);
}

QString avisoTcpIndisponivel(const QString &ip, int porta)
{
    return QCoreApplication::translate("Rotinas", "Porta de Comunicação parametrizada \"%1:%2\" não existe ou está "
                                                  "indisponível.")
        .arg(ip)
        .arg(porta);
}

QString avisoLeitorIndisponivel(const QString &porta)
{
    return QCoreApplication::translate("Rotinas", "Leitor Serial parametrizado \"%1\" não existe ou está indisponível.")
        .arg(porta);
}

QString avisoBalancaNaoLocalizada()
{
    return QCoreApplication::translate("Rotinas", "Atenção! Balança não localizada! Verifique se a Balança está "
                                                  "ligada e conectada na Estação de Trabalho!!");
}
