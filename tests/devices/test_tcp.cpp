/*
 * Tests the network scale connection against a QTcpServer in the same process. ServidorBalanca
 * accepts the connections, counts them and sends bytes through the latest one, while
 * ConexaoBalancaTcp frames what arrives and reports its state. Both ends live on one event loop,
 * so a step at one end shows at the other after a wait with esperar. The connection count tells a
 * reconnection from a connection that was kept. The times for silence and reconnection are set
 * before abrir and kept short.
 */
#include "ajudantes.h"

#include "devices/conexaobalanca.h"
#include "devices/parametrizacaoperiferico.h"

#include <QPointer>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

// A network scale in the test process: accepts connections and keeps the latest one.
class ServidorBalanca
{
public:
    ServidorBalanca()
    {
        // The lambda holds this, so the object has to stay where it was built. The inner loop
        // takes what is waiting, since one signal may stand for more than one connection.
        QObject::connect(&servidor, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = servidor.nextPendingConnection()) {
                cliente = s;
                ++conexoes;
            }
        });
    }
    // Port 0 takes a free one. A given port is for listening again where a connection is still
    // trying to reach the scale.
    bool ouvir(quint16 porta = 0) { return servidor.listen(QHostAddress::LocalHost, porta); }
    void enviar(const QByteArray &dados)
    {
        // With no client the data is dropped without a sign, so a test has to wait for cliente
        // before it sends.
        if (cliente) {
            cliente->write(dados);
            cliente->flush();
        }
    }

    QTcpServer servidor;
    // Becomes null by itself when the socket is deleted, which is what the check in enviar relies
    // on.
    QPointer<QTcpSocket> cliente;
    int conexoes = 0;
};

TParametrizacaoPeriferico balancaRede(quint16 porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    // Stored as signed 16 bits: 50000 becomes -15536. The connection has to convert it back to
    // reach the server, so high ports are covered whenever the system hands one out.
    p.balancaIpPorta = qint16(porta);
    p.CaracterInicio = 0x02;
    p.CaracterFim = 0x0d;
    return p;
}

} // namespace

TEST(ConexaoBalancaTcp, FramesSilenceDropAndReconnect)
{
    ServidorBalanca balanca;
    ASSERT_TRUE(balanca.ouvir());
    const quint16 porta = balanca.servidor.serverPort();

    ConexaoBalancaTcp conexao;
    conexao.setTempoSilencio(250);
    conexao.setIntervaloReconexao(100);
    QStringList mensagens;
    QObject::connect(&conexao, &ConexaoBalanca::mensagemRecebida, [&](const QString &m) { mensagens << m; });

    conexao.abrir(balancaRede(porta));
    ASSERT_TRUE(conexao.aguardarConexao());
    // The connecting end can be ready before the server has handled newConnection. Sending before
    // that would lose the data.
    ASSERT_TRUE(esperar([&] { return balanca.cliente != nullptr; }));
    EXPECT_FALSE(conexao.pesoAoVivo()) << "connected, but nothing said yet";

    // Each piece in a read of its own. A last frame follows: any message more that the pieces made
    // would come before it.
    for (const QByteArray &pedaco : {QByteArray("\x02S00"), QByteArray("1250\r\x02M001300\r\x02")})
        ASSERT_TRUE(entregarEmLeituraPropria(conexao.socket(), [&] { balanca.enviar(pedaco); }));
    // The piece before ended in a lone STX. These bytes complete that frame as S002000 and add the
    // closing M009999.
    balanca.enviar("S002000\r\x02M009999\r");
    ASSERT_TRUE(esperar([&] { return mensagens.size() >= 4; }));
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("\x02S001250\r"), QStringLiteral("\x02M001300\r"),
                                      QStringLiteral("\x02S002000\r"), QStringLiteral("\x02M009999\r")}));
    EXPECT_TRUE(conexao.pesoAoVivo());

    // Connected but quiet.
    ASSERT_TRUE(esperar([&] { return conexao.estado() == ConexaoBalanca::Estado::Silenciosa; }));
    balanca.enviar("\x02S002000\r");
    ASSERT_TRUE(esperar([&] { return conexao.pesoAoVivo(); }));

    // The scale drops the connection: not live at once, then back on its own.
    balanca.cliente->disconnectFromHost();
    ASSERT_TRUE(esperar([&] { return conexao.estado() == ConexaoBalanca::Estado::Conectando; }, 1000));
    // The count of 2 proves that a second connection was accepted, and that cliente now points to
    // it, so the next frame goes out on the new socket.
    ASSERT_TRUE(esperar([&] { return balanca.conexoes == 2 && conexao.conectada(); }));
    mensagens.clear();
    balanca.enviar("\x02S004000\r");
    ASSERT_TRUE(esperar([&] { return conexao.pesoAoVivo() && mensagens.size() == 1; }));
    EXPECT_EQ(mensagens.front(), QStringLiteral("\x02S004000\r"));

    // The scale is away for a while (nothing listens): retried until it listens again.
    int tentativas = 0;
    // Counts entries into ConnectingState, one for each attempt. It is hooked to the socket object
    // itself, which must therefore stay the same across reconnections.
    QObject::connect(&conexao.socket(), &QTcpSocket::stateChanged,
                     [&](QAbstractSocket::SocketState s) { tentativas += s == QAbstractSocket::ConnectingState; });
    // Listening stops first and the open connection is cut second. The other way round, an attempt
    // could get in between the two and be accepted.
    balanca.servidor.close();
    balanca.cliente->abort();
    ASSERT_TRUE(esperar([&] { return conexao.estado() == ConexaoBalanca::Estado::Conectando; }, 1000));
    ASSERT_TRUE(esperar([&] { return tentativas >= 3; }));
    EXPECT_FALSE(conexao.conectada());
    // It has to be the same port, as that is the one the connection keeps trying.
    ASSERT_TRUE(balanca.ouvir(porta));
    ASSERT_TRUE(esperar([&] { return balanca.conexoes == 3 && conexao.conectada(); }));

    // Closed on purpose: no more attempts, while a scale that nobody answers, given the same
    // interval once this one closed, tries three times.
    conexao.fechar();
    EXPECT_EQ(conexao.estado(), ConexaoBalanca::Estado::Fechada);
    tentativas = 0;
    QTcpServer fechado; // a port nobody listens on once closed
    // Listening once and closing gives a port number that was free a moment ago, where attempts
    // are refused.
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost, 0));
    const quint16 portaFechada = fechado.serverPort();
    fechado.close();
    ConexaoBalancaTcp outra;
    outra.setIntervaloReconexao(conexao.intervaloReconexao());
    int tentativasDaOutra = 0;
    QObject::connect(&outra.socket(), &QTcpSocket::stateChanged, [&](QAbstractSocket::SocketState s) {
        tentativasDaOutra += s == QAbstractSocket::ConnectingState;
    });
    outra.abrir(QStringLiteral("127.0.0.1"), portaFechada);
    // This second connection measures the time. Three attempts at the same interval mean that at
    // least two intervals have passed, in which the closed connection would have tried again had
    // its timer still been running.
    ASSERT_TRUE(esperar([&] { return tentativasDaOutra >= 3; }));
    EXPECT_EQ(tentativas, 0);
    EXPECT_EQ(balanca.conexoes, 3);
    EXPECT_EQ(conexao.estado(), ConexaoBalanca::Estado::Fechada);
}

TEST(ConexaoBalancaTcp, RequestProtocolAndNobodyListening)
{
    ServidorBalanca balanca;
    ASSERT_TRUE(balanca.ouvir());
    ConexaoBalancaTcp conexao;
    conexao.setTempoSilencio(250);
    TParametrizacaoPeriferico p = balancaRede(balanca.servidor.serverPort());
    // This parameter alone switches abrir to the request protocol, as the check on
    // protocoloSolicitacao below shows.
    p.protocoloBalancaPrix = 1;
    conexao.abrir(p);
    ASSERT_TRUE(conexao.aguardarConexao());
    ASSERT_TRUE(esperar([&] { return balanca.cliente != nullptr; }));
    EXPECT_TRUE(conexao.protocoloSolicitacao());

    // Twice the silence time, so a silence timer started by the connection itself would have run
    // out by the end.
    BalancaCalada depois(2 * 250);
    ASSERT_TRUE(depois.esperarSilencio());
    EXPECT_NE(conexao.estado(), ConexaoBalanca::Estado::Silenciosa) << "a scale that was not asked is not silent";

    QByteArray pedido;
    // Connected before the request is sent, so its byte cannot arrive unnoticed.
    QObject::connect(balanca.cliente, &QTcpSocket::readyRead, [&] { pedido += balanca.cliente->readAll(); });
    ASSERT_TRUE(conexao.solicitarPeso(0x05));
    ASSERT_TRUE(esperar([&] { return !pedido.isEmpty(); }));
    EXPECT_EQ(pedido, QByteArray("\x05"));
    // Now a request is open and unanswered, and the silence time runs from it. The frame sent next
    // answers it and makes the weight live.
    ASSERT_TRUE(esperar([&] { return conexao.estado() == ConexaoBalanca::Estado::Silenciosa; }));
    balanca.enviar("\x02S001500\r");
    ASSERT_TRUE(esperar([&] { return conexao.pesoAoVivo(); }));

    // Nothing listens on the port any more: the check fails with the operator's warning.
    const quint16 porta = balanca.servidor.serverPort();
    // The port was read before this line because serverPort returns 0 once the server no longer
    // listens.
    balanca.servidor.close();
    ConexaoBalancaTcp ausente;
    ausente.abrir(QStringLiteral("127.0.0.1"), porta);
    QString aviso;
    // Gives up after 600 and fills the warning. Host and port take the place that the COM name has
    // in the serial version of the text.
    EXPECT_FALSE(ausente.aguardarConexao(600, &aviso));
    EXPECT_EQ(aviso, QStringLiteral("Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou está "
                                    "indisponível.")
                         .arg(porta));
    // Here the system's own error text is added on a second line, after the address that was
    // tried.
    EXPECT_EQ(avisoAberturaTcp(QStringLiteral("10.0.0.9"), 4001, QStringLiteral("Host unreachable")),
              QStringLiteral("Não foi possível abrir a porta de comunicação \"10.0.0.9:4001\nHost unreachable"));
}
