#pragma once

#include "devices/pacotedados.h"
#include "devices/portaserial.h"
#include "devices/rotinabalanca.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

struct TParametrizacaoPeriferico;

// A scale as the screens see it: the connection object owns its port or socket, cuts the byte
// stream into messages and says whether the scale is alive.
//
// Health: a weight is live only in the state Ativa. A scale that was talking and says nothing for
// longer than its own frame interval allows becomes Silenciosa (see limiteSilencio()); a dropped
// TCP scale is Conectando until it is back. With the request protocol the scale speaks only when
// asked, so silence is measured from each request to its answer, and the first message after a
// request is its answer.
class ConexaoBalanca : public QObject
{
    Q_OBJECT
public:
    enum class Estado {
        Fechada,    // nothing open (closed on purpose, or never opened)
        Conectando, // port open / socket connecting, no message yet
        Ativa,      // messages arrive
        Silenciosa, // open, but no message for tempoSilencio() ms (or no answer to a request)
    };
    Q_ENUM(Estado)

    explicit ConexaoBalanca(QObject *parent = nullptr);

    virtual QIODevice *dispositivo() const = 0;
    virtual bool conectada() const = 0;
    virtual void fechar() = 0;

    // Framing: the scale item's start and end character codes (0 = none). Without both the
    // stream is cut into lines.
    void setDelimitadores(int caracterInicio, int caracterFim);
    PacoteDados &pacote() { return m_pacote; }

    // The longest silence ever allowed (0 switches silence detection off). A streaming scale is
    // held to less: once a few frames have come, silence is a few of its own frame intervals
    // (never under kSilencioMinimoMs), so that a scale that stops is noticed within a moment.
    void setTempoSilencio(int ms);
    int tempoSilencio() const { return m_tempoSilencio; }
    int limiteSilencio() const;
    static constexpr int kSilencioMinimoMs = 500;
    void setProtocoloSolicitacao(bool ligado);
    bool protocoloSolicitacao() const { return m_solicitacao; }

    // Optional: with an interpreter every message is also parsed and reported by pesoRecebido.
    void setInterpretador(const InterpretadorBalanca &interpretador) { m_interpretador = interpretador; }
    void removerInterpretador() { m_interpretador.reset(); }
    InterpretadorBalanca *interpretador() { return m_interpretador ? &*m_interpretador : nullptr; }

    // Writes the request character (ComandoLeituraPrix) to the scale; false when not connected.
    bool solicitarPeso(int comando);

    // True while the handlers of mensagemRecebida run for the answer to a request.
    bool respondendoPedido() const { return m_respondendo; }

    // Forgets what the scale sent and was not handed on yet (called while a handler of
    // mensagemRecebida runs, the rest of that read too): frames that came while the screen could
    // not take them are stale by the time it can. The next frame that arrives is heard as usual.
    void descartarRecebidos();

    Estado estado() const { return m_estado; }
    bool pesoAoVivo() const { return m_estado == Estado::Ativa; }
    // pesoAoVivo() judged now: a scale whose silence has already lasted too long is made
    // Silenciosa at once, even when its timer has not run yet (the screen was busy).
    bool verificarAoVivo();
    // The silence has lasted too long already, and the timer has not run yet to say so.
    bool silencioVencido() const;

signals:
    // One scale message, framing characters included, one character per byte.
    void mensagemRecebida(const QString &mensagem);
    void pesoRecebido(const PesoBalanca &peso);
    void estadoMudou(ConexaoBalanca::Estado estado);

protected:
    void vincular(QIODevice *dispositivo);
    void mudarEstado(Estado estado);
    void aoAbrir();  // the port/socket is ready: wait for the first message
    void aoFechar(); // closed or dropped
    void setEstadoFechado(Estado estado);

private:
    void receberPacote(const QByteArray &dados);
    void silencio();
    void anotarIntervalo();
    void vigiar();

    PacoteDados m_pacote;
    QTimer m_vigia;
    int m_tempoSilencio = 3000;
    bool m_solicitacao = false;
    bool m_pedidoPendente = false; // a request was written and not answered yet
    bool m_respondendo = false;
    // Arrival of the frames since the line opened: the last few intervals between them.
    QElapsedTimer m_ultimoQuadro;
    QList<qint64> m_intervalos;
    Estado m_estado = Estado::Fechada;
    std::optional<InterpretadorBalanca> m_interpretador;
};

// A scale on a serial port. The port object has no name, so its settings go to PORT.INI's
// top-level section when it closes. A port that vanishes (a USB adapter pulled) is retried every
// intervaloReabertura() ms until it opens again or the connection is closed.
class ConexaoBalancaSerial : public ConexaoBalanca
{
    Q_OBJECT
public:
    explicit ConexaoBalancaSerial(QObject *parent = nullptr);
    ~ConexaoBalancaSerial() override;

    QSerialPort &porta() { return m_porta; }
    QIODevice *dispositivo() const override { return const_cast<QSerialPort *>(&m_porta); }
    bool conectada() const override { return m_porta.isOpen(); }

    // Opens the port from the record (also setting the framing from it); `aviso` gets the
    // operator warning when the port is unavailable. `pasta` is where PORT.INI lives (empty =
    // the module's temporary folder).
    bool abrir(const TParametrizacaoPeriferico &parametro, const MapaPortasSerial &mapa, QString *aviso = nullptr,
               const QString &pasta = {});
    // Runs the detection sweep on this port and resumes listening on whichever port is open.
    std::optional<ResultadoDeteccao> detectar(const TParametrizacaoPeriferico &parametro, const MapaPortasSerial &mapa);
    void fechar() override;

    void setIntervaloReabertura(int ms) { m_reabertura.setInterval(ms); }
    int intervaloReabertura() const { return m_reabertura.interval(); }

private:
    void erroPorta(QSerialPort::SerialPortError erro);
    void tentarReabrir();

    QSerialPort m_porta;
    QTimer m_reabertura;
    QString m_pasta;
};

// A scale reached over TCP. Non-blocking; socket errors never reach the operator. A connection
// that drops (or fails) is retried every intervaloReconexao() ms until fechar().
class ConexaoBalancaTcp : public ConexaoBalanca
{
    Q_OBJECT
public:
    explicit ConexaoBalancaTcp(QObject *parent = nullptr);
    ~ConexaoBalancaTcp() override;

    QTcpSocket &socket() { return m_socket; }
    QIODevice *dispositivo() const override { return const_cast<QTcpSocket *>(&m_socket); }
    bool conectada() const override { return m_socket.state() == QAbstractSocket::ConnectedState; }

    // Drops any connection and connects to the record's balancaIP:balancaIpPorta (framing from
    // the record too). Returns at once; see aguardarConexao().
    void abrir(const TParametrizacaoPeriferico &parametro);
    void abrir(const QString &host, quint16 porta);
    // Lets events run for up to `ms` and tells whether the scale is connected; on false,
    // `aviso` gets the operator warning.
    bool aguardarConexao(int ms = 600, QString *aviso = nullptr);
    void fechar() override;

    void setIntervaloReconexao(int ms) { m_reconexao.setInterval(ms); }
    int intervaloReconexao() const { return m_reconexao.interval(); }
    QString host() const { return m_host; }
    quint16 portaTcp() const { return m_portaTcp; }

signals:
    // The scale could not be reached. Told once per failure: the retries that fail after it say
    // nothing until the scale was reached again.
    void inalcancavel(const QString &erro);
    // Reached again after inalcancavel().
    void alcancadaNovamente();

private:
    void conectar();
    void caiu();
    void tentativaFalhou();
    void conectou();

    QTcpSocket m_socket;
    QTimer m_reconexao;
    QString m_host;
    quint16 m_portaTcp = 0;
    bool m_ativo = false;        // abrir() called and not closed since: reconnect after a drop
    bool m_tentando = false;     // a connection attempt is under way
    bool m_falhaContada = false; // inalcancavel() was told and the scale not reached since
};

// The serial barcode reader: its port (object name "ComPortLeitor", its PORT.INI section) and the
// packet component with the reader's start and stop strings.
class LeitorSerial : public QObject
{
    Q_OBJECT
public:
    explicit LeitorSerial(QObject *parent = nullptr);
    ~LeitorSerial() override;

    QSerialPort &porta() { return m_porta; }
    PacoteDados &pacote() { return m_pacote; }

    // `parametro` is updated like the record of the screen: without a parameter row the port
    // comes from PORT.INI and PortaComunicacaoLeitor takes its name.
    bool abrir(TParametrizacaoPeriferico &parametro, const MapaPortasSerial &mapa, QString *aviso = nullptr,
               const QString &pasta = {});
    void fechar();
    bool aberto() const { return m_porta.isOpen(); }

signals:
    // One packet, start and stop strings included.
    void pacoteRecebido(const QString &pacote);

private:
    QSerialPort m_porta;
    PacoteDados m_pacote;
    QTimer m_reabertura; // a reader that went away is retried until it is back or closed
    QString m_pasta;
};
