#pragma once

#include <QHash>
#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <optional>

struct TParametrizacaoPeriferico;
class PacoteDados;
class QTcpSocket;

// Port names as the ERP configures them ("COM3") resolved to this machine's devices.
//  - an explicit entry of the [Portas] section of PORT.INI (COM3=/dev/ttyUSB0) wins;
//  - otherwise "COMn" is the n-th device of the candidate list (the system's serial ports in
//    order), the same list the detection sweep walks;
//  - any other name (a device path, "ttyUSB0") is used as it is.
class MapaPortasSerial
{
public:
    MapaPortasSerial();
    // The map the module uses: the system's ports as candidates and the [Portas] section of
    // PORT.INI in the module's temporary folder.
    static MapaPortasSerial doModulo();

    // The system's serial ports (their device paths), in natural order.
    static QStringList portasDoSistema();

    void setCandidatos(const QStringList &dispositivos) { m_candidatos = dispositivos; }
    // The system's ports are enumerated only when a name needs them (a COMn that PORT.INI does
    // not name, a device it does not name, a detection): enumerating costs many file opens.
    QStringList candidatos() const;
    void definir(const QString &nome, const QString &dispositivo);
    // Reads the [Portas] section of the INI file (missing file: nothing changes).
    void carregar(const QString &arquivoIni);

    QString dispositivo(const QString &nome) const;
    // The configured name of a device: its "COMn" when one maps to it, else the device itself.
    QString nomeDe(const QString &dispositivo) const;

private:
    QHash<QString, QString> m_explicitos; // upper-case name -> device
    mutable std::optional<QStringList> m_candidatos;
};

// True when the device exists and can be opened for reading and writing by nobody else; the port
// is closed again at once.
bool portaDisponivel(const QString &dispositivo);

// Line settings of the scale and of the reader from the parameter record. Values outside the
// accepted sets leave the port's current setting.
void aplicarLinhaBalanca(QSerialPort &porta, const TParametrizacaoPeriferico &parametro);
void aplicarLinhaLeitor(QSerialPort &porta, const TParametrizacaoPeriferico &parametro);

// Opens the scale's serial port from the record (closing it first). False with `aviso` set when
// the configured port is not available; false with `aviso` empty when there is nothing to open or
// opening failed (such failures are not reported: the device simply stays closed).
bool abrirPortaBalanca(QSerialPort &porta, const TParametrizacaoPeriferico &parametro, const MapaPortasSerial &mapa,
                       QString *aviso = nullptr, const QString &pasta = {});

// Opens the reader's serial port and binds the packet component with the reader's start and stop
// strings. Without a parameter row the settings come from PORT.INI (section named after the port
// object, "ComPortLeitor") and `parametro.PortaComunicacaoLeitor` takes the stored port name.
bool abrirPortaLeitor(QSerialPort &porta, PacoteDados &pacote, TParametrizacaoPeriferico &parametro,
                      const MapaPortasSerial &mapa, QString *aviso = nullptr, const QString &pasta = {});

// Closes a serial port, first storing its settings in PORT.INI of `pasta` (empty = the module's
// temporary folder); storing never fails the close.
void fecharPorta(QSerialPort &porta, const QString &pasta = {});
void fecharPorta(QTcpSocket &cliente);

// PORT.INI: one section per port object, named after its objectName (empty for the scale ports,
// which QSettings keeps as top-level keys, i.e. the [General] section). Errors are ignored.
void gravarConfiguracaoPorta(const QSerialPort &porta, const QString &pasta, const QString &arquivo);
// Loads the settings of the port object's section; false when the file has none.
bool carregarConfiguracaoPorta(QSerialPort &porta, const QString &pasta, const QString &arquivo);

// PORT.INI value texts.
QString textoBaudRate(qint32 baudRate); // "Custom" for rates outside the list
QString textoStopBits(QSerialPort::StopBits bits);
QString textoDataBits(QSerialPort::DataBits bits);
QString textoParity(QSerialPort::Parity paridade);
QString textoFlowControl(QSerialPort::FlowControl fluxo);

// Closes the port, opens it on `dispositivo` and reads what arrives within 31 short waits of
// 4 ms; the port is left open. Empty on any port error or when the device stays quiet.
QString lerPortaSerial(QSerialPort &porta, const QString &dispositivo);

struct ResultadoDeteccao
{
    bool encontrada = false;
    QString porta;       // configured name of the port that answered
    bool gravar = false; // it is another port than the configured one: store it for the item
};

// Looks for a talking scale (only with detection switched on): the port's current device first,
// then the candidate list (up to 20 devices) in order. Nothing is returned when detection is off.
// The port stays open on the last device tried. When `gravar` is set the caller stores the new port
// for the scale item; when nothing answered it shows avisoBalancaNaoLocalizada().
std::optional<ResultadoDeteccao> detectarPortaSerialBalanca(const TParametrizacaoPeriferico &parametro,
                                                            QSerialPort &porta, const MapaPortasSerial &mapa);

// Operator texts of the port routines (caption of the warnings: tituloAdvertencia()).
QString tituloAdvertencia();
QString avisoPortaIndisponivel(const QString &porta);
QString avisoAberturaTcp(const QString &ip, int porta, const QString &erro);
QString avisoTcpIndisponivel(const QString &ip, int porta);
QString avisoLeitorIndisponivel(const QString &porta);
QString avisoBalancaNaoLocalizada();
