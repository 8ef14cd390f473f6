/*
 * Turns the bytes of a scale or barcode reader into messages and keeps track of whether the scale
 * still talks. Bytes reach a PacoteDados, whose packets enter receberPacote(), which marks the
 * scale live, emits the message and restarts the silence watch. The serial and TCP classes own the
 * device and drive the shared state through aoAbrir(), aoFechar() and setEstadoFechado(); framing
 * and protocol are set before opening because aoAbrir() depends on the protocol. Lost devices are
 * reopened by timers until closed on purpose. The reader uses the same packet cutting and retry,
 * but has no silence watch.
 */
#include "devices/conexaobalanca.h"

#include "devices/parametrizacaoperiferico.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

// The threshold is info, so the debug lines about state changes and socket errors stay hidden
// unless the category is turned up.
Q_LOGGING_CATEGORY(lcBalanca, "vordo.devices.scale", QtInfoMsg)

namespace {

constexpr qsizetype kIntervalosLembrados = 8; // the frame intervals a streaming scale is judged by
constexpr qsizetype kIntervalosMinimos = 4;   // fewer: judged by the longest silence only
constexpr qint64 kIntervalosDeSilencio = 4;   // silence: this many times the longest recent interval

// Codes outside 1 to 255 give an empty array, which setDelimitadores() takes as no delimiter: 2
// gives the single byte 0x02, while 0 and 256 give nothing.
QByteArray caracter(int codigo)
{
    if (codigo <= 0 || codigo > 0xff)
        return {};
    return QByteArray(1, char(codigo));
}

} // namespace

ConexaoBalanca::ConexaoBalanca(QObject *parent) : QObject(parent)
{
    m_vigia.setSingleShot(true);
    m_vigia.setInterval(m_tempoSilencio);
    m_pacote.configurar({}, {}, true);
    connect(&m_vigia, &QTimer::timeout, this, &ConexaoBalanca::silencio);
    connect(&m_pacote, &PacoteDados::pacote, this, &ConexaoBalanca::receberPacote);
}

void ConexaoBalanca::setDelimitadores(int caracterInicio, int caracterFim)
{
    const QByteArray inicio = caracter(caracterInicio);
    const QByteArray fim = caracter(caracterFim);
    // Line mode is chosen only when both ends are empty; a single delimiter is enough to leave it.
    m_pacote.configurar(inicio, fim, inicio.isEmpty() && fim.isEmpty());
}

void ConexaoBalanca::setTempoSilencio(int ms)
{
    m_tempoSilencio = ms;
    if (ms <= 0) {
        m_vigia.stop();
        return;
    }
    m_vigia.setInterval(ms);
}

// The full tempoSilencio() applies to the request protocol and until four intervals are known.
// After that, with the default 3000 ms, a longest interval of 100 ms gives 400, raised to 500; 200
// ms gives 800; 1000 ms gives 4000, cut to 3000. The cap is applied last, so a configured time
// under 500 ms still wins.
int ConexaoBalanca::limiteSilencio() const
{
    if (m_tempoSilencio <= 0 || m_solicitacao || m_intervalos.size() < kIntervalosMinimos)
        return m_tempoSilencio;
    const qint64 maior = *std::max_element(m_intervalos.cbegin(), m_intervalos.cend());
    const qint64 limite = std::max<qint64>(kSilencioMinimoMs, maior * kIntervalosDeSilencio);
    return int(std::min<qint64>(limite, m_tempoSilencio));
}

// Measures from one frame's arrival to the next. With an invalid clock, after opening or
// descartarRecebidos(), the frame just starts the clock and adds no interval.
void ConexaoBalanca::anotarIntervalo()
{
    if (m_ultimoQuadro.isValid()) {
        m_intervalos.append(m_ultimoQuadro.elapsed());
        if (m_intervalos.size() > kIntervalosLembrados)
            m_intervalos.removeFirst();
    }
    m_ultimoQuadro.start();
}

// Silence is counted from the moment the station is done with a frame, so that the time it spent
// on it (a confirmation, a message box) is never taken for the scale's silence.
void ConexaoBalanca::vigiar()
{
    // Checked again here because the handlers that ran since the frame arrived may have closed the
    // connection or switched the protocol.
    if (!m_solicitacao && m_tempoSilencio > 0 && m_estado == Estado::Ativa && conectada())
        m_vigia.start(limiteSilencio());
}

bool ConexaoBalanca::silencioVencido() const
{
    // An active timer with 0 ms remaining is overdue but has not fired yet; a stopped one reports
    // -1, so it never counts as overdue.
    return m_estado == Estado::Ativa && m_vigia.isActive() && m_vigia.remainingTime() == 0;
}

bool ConexaoBalanca::verificarAoVivo()
{
    if (silencioVencido())
        silencio();
    return pesoAoVivo();
}

// Turning the protocol on leaves the watch stopped until solicitarPeso() starts it; turning it off
// on an open line starts it at once.
void ConexaoBalanca::setProtocoloSolicitacao(bool ligado)
{
    m_solicitacao = ligado;
    m_vigia.stop();
    if (!ligado && conectada() && m_tempoSilencio > 0)
        m_vigia.start(limiteSilencio());
}

bool ConexaoBalanca::solicitarPeso(int comando)
{
    QIODevice *d = dispositivo();
    if (!conectada() || !d)
        return false;
    const char c = char(comando);
    if (d->write(&c, 1) != 1)
        return false;
    // Set only after the byte was accepted, so a failed write leaves no request waiting for an
    // answer.
    m_pedidoPendente = true;
    // A watch already running is not restarted, so repeated requests cannot put off the verdict:
    // with 3000 ms, requests at 0 and 1000 ms still end in silence at 3000.
    if (m_solicitacao && m_tempoSilencio > 0 && !m_vigia.isActive())
        m_vigia.start(m_tempoSilencio);
    return true;
}

void ConexaoBalanca::vincular(QIODevice *dispositivo)
{
    m_pacote.setDispositivo(dispositivo);
}

void ConexaoBalanca::mudarEstado(Estado estado)
{
    // Frames that keep arriving ask for Ativa again and again; listeners hear only real changes.
    if (m_estado == estado)
        return;
    m_estado = estado;
    qCDebug(lcBalanca) << "scale" << estado;
    emit estadoMudou(estado);
}

// A fresh line starts without the old rhythm, so the watch gets the full time. With the request
// protocol nothing is timed until a request is written.
void ConexaoBalanca::aoAbrir()
{
    m_pacote.limpar();
    m_intervalos.clear();
    m_ultimoQuadro.invalidate();
    m_pedidoPendente = false;
    mudarEstado(Estado::Conectando);
    m_vigia.stop();
    if (!m_solicitacao && m_tempoSilencio > 0)
        m_vigia.start(m_tempoSilencio);
}

void ConexaoBalanca::aoFechar()
{
    setEstadoFechado(Estado::Fechada);
}

// Also used with Conectando while a lost device is being retried. The watch and the pending
// request are cleared before the change is announced, so listeners do not see leftovers.
void ConexaoBalanca::setEstadoFechado(Estado estado)
{
    m_vigia.stop();
    m_pedidoPendente = false;
    m_pacote.limpar();
    mudarEstado(estado);
}

void ConexaoBalanca::receberPacote(const QByteArray &dados)
{
    // Stopped first and restarted by vigiar() at the end, so slow handlers do not use up the
    // scale's time. The interval is noted before they run, keeping it arrival to arrival.
    m_vigia.stop();
    anotarIntervalo();
    // Live before anyone hears of the message, so that a handler asking pesoAoVivo() sees it.
    mudarEstado(Estado::Ativa);
    const QString mensagem = textoDaBalanca(dados);
    // The pending flag is cleared before the handlers run, so a request written by one of them
    // waits for the next frame instead of being taken as answered by this one. The guard drops
    // m_respondendo when the method ends.
    m_respondendo = std::exchange(m_pedidoPendente, false);
    const auto fimResposta = qScopeGuard([this] { m_respondendo = false; });
    emit mensagemRecebida(mensagem);
    if (m_interpretador)
        emit pesoRecebido(m_interpretador->interpretar(mensagem));
    vigiar();
}

void ConexaoBalanca::descartarRecebidos()
{
    m_pacote.descartarPendentes();
    // The time the frames were held is no interval of the scale's own rhythm.
    m_ultimoQuadro.invalidate();
}

// Also covers a line that opened but never spoke, going from Conectando to Silenciosa. The watch
// stays stopped; the next frame makes the scale Ativa again through receberPacote().
void ConexaoBalanca::silencio()
{
    m_vigia.stop();
    // An answer that comes after the scale was given up on answers nothing.
    m_pedidoPendente = false;
    if (conectada())
        mudarEstado(Estado::Silenciosa);
}

ConexaoBalancaSerial::ConexaoBalancaSerial(QObject *parent) : ConexaoBalanca(parent)
{
    m_reabertura.setInterval(2000);
    vincular(&m_porta);
    connect(&m_porta, &QSerialPort::errorOccurred, this, &ConexaoBalancaSerial::erroPorta);
    connect(&m_reabertura, &QTimer::timeout, this, &ConexaoBalancaSerial::tentarReabrir);
}

ConexaoBalancaSerial::~ConexaoBalancaSerial()
{
    // The port's own teardown must not call back into a half-destroyed connection.
    m_porta.disconnect(this);
    m_porta.close();
}

// A port that cannot be opened here ends in Fechada; retrying is started by erroPorta(), for a
// port that was open and went away.
bool ConexaoBalancaSerial::abrir(const TParametrizacaoPeriferico &parametro, const MapaPortasSerial &mapa,
                                 QString *aviso, const QString &pasta)
{
    m_reabertura.stop();
    m_pasta = pasta;
    setDelimitadores(parametro.CaracterInicio, parametro.CaracterFim);
    setProtocoloSolicitacao(parametro.protocoloBalancaPrix == 1);
    const bool aberta = abrirPortaBalanca(m_porta, parametro, mapa, aviso, pasta);
    if (aberta)
        aoAbrir();
    else
        aoFechar();
    return aberta;
}

std::optional<ResultadoDeteccao> ConexaoBalancaSerial::detectar(const TParametrizacaoPeriferico &parametro,
                                                                const MapaPortasSerial &mapa)
{
    auto resultado = detectarPortaSerialBalanca(parametro, m_porta, mapa);
    // Without a result the state is left as it was; with one, the port may have changed, so the
    // state is rebuilt from whether it is open.
    if (resultado) {
        if (m_porta.isOpen())
            aoAbrir();
        else
            aoFechar();
    }
    return resultado;
}

void ConexaoBalancaSerial::fechar()
{
    m_reabertura.stop();
    fecharPorta(m_porta, m_pasta);
    aoFechar();
}

void ConexaoBalancaSerial::erroPorta(QSerialPort::SerialPortError erro)
{
    switch (erro) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    // Line signals on a pseudo-terminal: harmless.
    case QSerialPort::UnsupportedOperationError:
        return;
    // A device that goes away (a USB adapter pulled, a pseudo-terminal ended) first floods read
    // errors while the port stays open; both mean the same: close, and try again later.
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        // The first error closes the port, so the rest of a flood finds it closed and is ignored.
        // Closing comes before the state change, so listeners already see conectada() false.
        if (m_porta.isOpen()) {
            qCWarning(lcBalanca) << "scale port" << m_porta.portName() << "went away; retrying";
            m_porta.close();
            setEstadoFechado(Estado::Conectando);
            m_reabertura.start();
        }
        return;
    default:
        qCInfo(lcBalanca) << "scale port" << m_porta.portName() << m_porta.errorString();
        return;
    }
}

// Runs on a repeating timer: a failed open just waits for the next tick. A port already open, or
// without a name, ends the retries.
void ConexaoBalancaSerial::tentarReabrir()
{
    if (m_porta.isOpen() || m_porta.portName().isEmpty()) {
        m_reabertura.stop();
        return;
    }
    if (m_porta.open(QIODevice::ReadWrite)) {
        m_porta.clear(QSerialPort::AllDirections);
        m_reabertura.stop();
        aoAbrir();
    }
}

ConexaoBalancaTcp::ConexaoBalancaTcp(QObject *parent) : ConexaoBalanca(parent)
{
    m_reconexao.setInterval(2000);
    // Single shot, unlike the serial retry: each failed attempt schedules the next one through
    // caiu().
    m_reconexao.setSingleShot(true);
    vincular(&m_socket);
    connect(&m_socket, &QTcpSocket::connected, this, &ConexaoBalancaTcp::conectou);
    connect(&m_socket, &QTcpSocket::disconnected, this, &ConexaoBalancaTcp::caiu);
    // A failed or dropped connection is simply tried again; only a failed attempt is told, once.
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        qCDebug(lcBalanca) << "scale socket" << m_socket.errorString();
        if (m_tentando)
            tentativaFalhou();
        // An attempt that fails was never connected, so disconnected() does not come; the retry
        // has to be scheduled from here.
        if (m_socket.state() == QAbstractSocket::UnconnectedState)
            caiu();
    });
    connect(&m_reconexao, &QTimer::timeout, this, &ConexaoBalancaTcp::conectar);
}

ConexaoBalancaTcp::~ConexaoBalancaTcp()
{
    m_ativo = false;
    m_socket.disconnect(this);
    m_socket.abort();
}

void ConexaoBalancaTcp::abrir(const TParametrizacaoPeriferico &parametro)
{
    setDelimitadores(parametro.CaracterInicio, parametro.CaracterFim);
    setProtocoloSolicitacao(parametro.protocoloBalancaPrix == 1);
    abrir(parametro.balancaIP, quint16(parametro.balancaIpPorta));
}

void ConexaoBalancaTcp::abrir(const QString &host, quint16 porta)
{
    // Off while the old connection closes, so that its disconnected() cannot schedule a retry to
    // the old address. Clearing m_falhaContada below lets the new address report its own failure.
    m_ativo = false;
    m_reconexao.stop();
    fecharPorta(m_socket);
    m_host = host;
    m_portaTcp = porta;
    m_ativo = true;
    m_falhaContada = false;
    conectar();
}

// Runs a nested event loop, so other handlers may run before it returns. A failed attempt does not
// end the wait, only a connection or the time limit does; after fechar() it does not wait at all.
bool ConexaoBalancaTcp::aguardarConexao(int ms, QString *aviso)
{
    if (!conectada() && m_ativo) {
        QEventLoop espera;
        QTimer limite;
        limite.setSingleShot(true);
        connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
        connect(&m_socket, &QTcpSocket::connected, &espera, &QEventLoop::quit);
        limite.start(ms);
        espera.exec();
    }
    const bool ok = conectada();
    if (!ok && aviso)
        *aviso = avisoTcpIndisponivel(m_host, m_portaTcp);
    return ok;
}

void ConexaoBalancaTcp::fechar()
{
    // Cleared before the socket closes, so that caiu() takes the drop as intended and schedules
    // nothing.
    m_ativo = false;
    m_tentando = false;
    m_reconexao.stop();
    fecharPorta(m_socket);
    aoFechar();
}

void ConexaoBalancaTcp::conectar()
{
    // An attempt still in progress is left alone, and a retry that fires after fechar() does
    // nothing.
    if (!m_ativo || m_socket.state() != QAbstractSocket::UnconnectedState)
        return;
    setEstadoFechado(Estado::Conectando);
    m_tentando = true;
    m_socket.connectToHost(m_host, m_portaTcp);
}

// If three attempts fail in a row, the first emits inalcancavel() and the other two are silent;
// the connection that follows emits alcancadaNovamente() once.
void ConexaoBalancaTcp::tentativaFalhou()
{
    m_tentando = false;
    if (m_falhaContada || !m_ativo)
        return;
    m_falhaContada = true;
    emit inalcancavel(m_socket.errorString());
}

void ConexaoBalancaTcp::conectou()
{
    m_tentando = false;
    aoAbrir();
    if (m_falhaContada) {
        m_falhaContada = false;
        emit alcancadaNovamente();
    }
}

void ConexaoBalancaTcp::caiu()
{
    if (!m_ativo) {
        aoFechar();
        return;
    }
    setEstadoFechado(Estado::Conectando);
    // Both disconnected() and errorOccurred() can lead here for one drop; a retry already counting
    // down is not pushed back.
    if (!m_reconexao.isActive())
        m_reconexao.start();
}

LeitorSerial::LeitorSerial(QObject *parent) : QObject(parent)
{
    m_porta.setObjectName(QStringLiteral("ComPortLeitor"));
    // Latin-1 maps each byte to one character, so no byte of the code is lost or merged.
    connect(&m_pacote, &PacoteDados::pacote, this,
            [this](const QByteArray &dados) { emit pacoteRecebido(QString::fromLatin1(dados)); });
    m_reabertura.setInterval(2000);
    connect(&m_porta, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError erro) {
        if (erro == QSerialPort::NoError || erro == QSerialPort::UnsupportedOperationError ||
            erro == QSerialPort::TimeoutError)
            return;
        qCInfo(lcBalanca) << "reader port" << m_porta.portName() << m_porta.errorString();
        // Same handling as the scale's port: closing at the first error keeps the following ones
        // from restarting the timer.
        if ((erro == QSerialPort::ReadError || erro == QSerialPort::ResourceError) && m_porta.isOpen()) {
            m_porta.close();
            m_pacote.limpar();
            m_reabertura.start();
        }
    });
    connect(&m_reabertura, &QTimer::timeout, this, [this] {
        if (m_porta.isOpen() || m_porta.open(QIODevice::ReadWrite)) {
            m_porta.clear(QSerialPort::AllDirections);
            m_reabertura.stop();
        }
    });
}

LeitorSerial::~LeitorSerial()
{
    // The error handler is cut off and the packet component detached before the port closes, so
    // closing cannot start a retry or deliver a packet.
    m_porta.disconnect(this);
    m_pacote.setDispositivo(nullptr);
    m_porta.close();
}

// A retry left from an earlier loss is stopped first, or it could open the port while this call
// sets it up.
bool LeitorSerial::abrir(TParametrizacaoPeriferico &parametro, const MapaPortasSerial &mapa, QString *aviso,
                         const QString &pasta)
{
    m_reabertura.stop();
    m_pasta = pasta;
    return abrirPortaLeitor(m_porta, m_pacote, parametro, mapa, aviso, pasta);
}

void LeitorSerial::fechar()
{
    m_reabertura.stop();
    fecharPorta(m_porta, m_pasta);
    m_pacote.limpar();
}
