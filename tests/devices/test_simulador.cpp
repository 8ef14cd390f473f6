/*
 * Runs the real device simulator as a child process and reads it through the program's own scale
 * connections, over TCP and over a linked pseudo-terminal. Simulador starts the process, valor
 * waits for the address it prints, and the test then opens a connection to that address and judges
 * the messages or weights that arrive. Commands written to the process's standard input change
 * what it sends while the connection stays in use. valor has to come before abrir, since the port
 * or link is not known to be ready until it is printed. The formatos table holds the parameters
 * shared by these tests.
 */
#include "ajudantes.h"

#include "devices/conexaobalanca.h"
#include "devices/parametrizacaoperiferico.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The run script and these tests use the same simulator: each of its layouts, read with the
// parameters tools/README.md gives for it, must yield the boxes of its weighing cycle.
namespace {

// Owns one simulator process for the length of a scope. The process ends with the object, so a
// failed ASSERT, which returns from the test, leaves no simulator behind.
class Simulador
{
public:
    explicit Simulador(const QStringList &argumentos)
    {
        processo.setProgram(QStringLiteral(VORDO_DEVSIM));
        processo.setArguments(argumentos);
        // start returns before the program is running. The first call of valor is what waits for
        // it; if the program cannot be started, valor comes back empty.
        processo.start();
    }
    ~Simulador()
    {
        processo.terminate();
        // Asks first and forces after two seconds. The second wait lets the process end before the
        // QProcess member is destroyed, which would otherwise happen with it still running.
        if (!processo.waitForFinished(2000))
            processo.kill();
        processo.waitForFinished(1000);
    }
    // The value the simulator prints after "chave: " at start-up.
    QString valor(const QString &chave)
    {
        // The multiline option lets ^ and $ match at line borders, so the key is found among other
        // output. For the key tcp, a line "tcp: 45123" gives "45123".
        const QRegularExpression re(QStringLiteral("^%1: (\\S+)$").arg(chave), QRegularExpression::MultilineOption);
        esperar(
            [&] {
                // Output is added to saida and kept, because a read may bring part of it, and
                // because the tests print it when an assertion fails.
                saida += QString::fromLocal8Bit(processo.readAllStandardOutput());
                return re.match(saida).hasMatch();
            },
            5000);
        // After a timeout nothing matches and the result is an empty string. toUInt turns that
        // into 0, which the callers catch with ASSERT_NE(porta, 0).
        return re.match(saida).captured(1);
    }

    QProcess processo;
    QString saida;
};

// One simulator layout with the parameters to read it. nome is passed to --format; parametro
// always supplies the start and end characters; fixa is used just for the layouts that are not
// generic.
struct Formato
{
    const char *nome;
    TParametrizacaoPeriferico parametro; // framing, and the generic layout's positions
    bool generico;
    ParametrosLeituraFixa fixa;
};

// The generic layout must stay first: other tests take formatos().front().parametro and run the
// simulator without --format.
std::vector<Formato> formatos()
{
    TParametrizacaoPeriferico generico;
    generico.CaracterInicio = 0x02;
    generico.CaracterFim = 0x0d;
    generico.PosicoesInicioPeso = 3;
    generico.TamanhoString = 6;
    generico.NumeroDecimais = 2;
    generico.PosicoesInicioEstab = 2;
    generico.CaracterEstab = QStringLiteral("S");
    generico.UtilizaEstabilizacaoBalanca = 1;

    // The start and end characters are given twice, here for the interpreter and in moldura for
    // the connection that cuts the frames. The two pairs of a row have to agree.
    auto fixo = [](const char *modelo, int inicio, int fim, int posEstab, int posPeso, int tamanho) {
        ParametrosLeituraFixa f;
        f.balanca = QString::fromLatin1(modelo);
        f.inicioString = inicio;
        f.fimString = fim;
        f.posicoesEstab = posEstab;
        f.posicoesPeso = posPeso;
        f.tamanhoString = tamanho;
        f.caracterEstab = QStringLiteral("S");
        f.numeroDecimais = 2;
        return f;
    };
    auto moldura = [](int inicio, int fim) {
        TParametrizacaoPeriferico p;
        p.CaracterInicio = inicio;
        p.CaracterFim = fim;
        return p;
    };
    // The digitron row puts the weight at positions 2 to 7 and the stability character behind it
    // at 8, while the generic layout has the character at 2 and the weight at 3 to 8.
    return {
        {"generic", generico, true, {}},
        {"toledo", moldura(2, 13), false, fixo("TOLEDO", 2, 13, 0, 0, 0)},
        {"lider", moldura(2, 3), false, fixo("LIDER", 2, 3, 0, 0, 0)},
        {"digitron", moldura(0, 13), false, fixo("DIGITRON", 0, 13, 8, 2, 6)},
    };
}

} // namespace

TEST(Simulador, EveryLayoutGivesSteadyBoxesWithinTheCycleOverTcp)
{
    for (const Formato &f : formatos()) {
        // Port 0 lets the system choose a free one, so runs side by side do not collide; the
        // simulator prints the number it got. The four cycle times add up to 1.2 s, which keeps
        // several boxes within the wait below.
        Simulador sim({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--format"),
                       QString::fromLatin1(f.nome), QStringLiteral("--interval"), QStringLiteral("20"),
                       QStringLiteral("--cycle"), QStringLiteral("0.2,0.3,0.5,0.2"), QStringLiteral("--min"),
                       QStringLiteral("8"), QStringLiteral("--max"), QStringLiteral("30")});
        const quint16 porta = quint16(sim.valor(QStringLiteral("tcp")).toUInt());
        ASSERT_NE(porta, 0) << f.nome << sim.saida.toStdString();

        ConexaoBalancaTcp conexao;
        conexao.setInterpretador(f.generico ? InterpretadorBalanca::generico(f.parametro)
                                            : InterpretadorBalanca::fixo(f.fixa));
        std::vector<PesoBalanca> pesos;
        QObject::connect(&conexao, &ConexaoBalanca::pesoRecebido, [&](const PesoBalanca &p) { pesos.push_back(p); });
        TParametrizacaoPeriferico p = f.parametro;
        p.balancaIP = QStringLiteral("127.0.0.1");
        // The field is a signed 16-bit number. A port such as 40000 is stored as -25536 and has to
        // be turned back into an unsigned number when the connection uses it.
        p.balancaIpPorta = qint16(porta);
        conexao.abrir(p);
        ASSERT_TRUE(conexao.aguardarConexao(2000)) << f.nome;

        // The weight must be above zero as well, since an empty scale can also be steady and would
        // end the wait before a box was seen.
        auto caixaEstavel = [&] {
            return std::any_of(pesos.begin(), pesos.end(),
                               [](const PesoBalanca &r) { return r.estavel && r.peso > 0; });
        };
        ASSERT_TRUE(esperar(caixaEstavel, 5000)) << f.nome;
        // The readings from the start of the connection are checked, not just the box that ended
        // the wait. The range of 8 to 30 applies to steady readings other than 0; a weight still
        // moving may lie anywhere in between.
        for (const PesoBalanca &r : pesos) {
            EXPECT_TRUE(r.valido) << f.nome << " " << r.mensagem.toStdString();
            if (r.estavel) {
                EXPECT_TRUE(r.peso == 0 || (r.peso >= 8 && r.peso <= 30)) << f.nome << " steady " << r.peso;
            }
        }
        EXPECT_TRUE(std::any_of(pesos.begin(), pesos.end(), [](const PesoBalanca &r) { return !r.estavel; }))
            << f.nome << ": a box is put on before it settles";
    }
}

TEST(Simulador, PtyScaleAnswersOnlyTheRequestCharacter)
{
    QTemporaryDir pasta;
    const QString link = pasta.filePath(QStringLiteral("balanca"));
    Simulador sim({QStringLiteral("--link"), link, QStringLiteral("--request"), QStringLiteral("5"),
                   QStringLiteral("--interval"), QStringLiteral("20")});
    // The line is printed with the path that was asked for. Waiting for it keeps abrir from
    // running before the link is there.
    ASSERT_EQ(sim.valor(QStringLiteral("link")), link) << sim.saida.toStdString();

    MapaPortasSerial mapa;
    mapa.setCandidatos({});
    mapa.definir(QStringLiteral("COM1"), link);
    TParametrizacaoPeriferico p = formatos().front().parametro;
    p.Parametrizado = true;
    p.PortaComunicacao = QStringLiteral("COM1");
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    // Sets the request protocol through the parameters. The character 5 asked for below is the one
    // given to --request.
    p.protocoloBalancaPrix = 1;
    ConexaoBalancaSerial conexao;
    QStringList mensagens;
    QObject::connect(&conexao, &ConexaoBalanca::mensagemRecebida, [&](const QString &m) { mensagens << m; });
    ASSERT_TRUE(conexao.abrir(p, mapa, nullptr, pasta.path()));

    // A streaming simulator with the same interval, started now, sends ten frames meanwhile.
    Simulador referencia(
        {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--interval"), QStringLiteral("20")});
    const quint16 porta = quint16(referencia.valor(QStringLiteral("tcp")).toUInt());
    ASSERT_NE(porta, 0) << referencia.saida.toStdString();
    ConexaoBalancaTcp streaming;
    int quadros = 0;
    QObject::connect(&streaming, &ConexaoBalanca::mensagemRecebida, [&] { ++quadros; });
    streaming.abrir(QStringLiteral("127.0.0.1"), porta);
    // Frames of the second simulator serve as the clock: ten of them at 20 ms mean that a
    // streaming scale would have been heard by now. A fixed sleep would say less on a slow
    // machine.
    ASSERT_TRUE(esperar([&] { return quadros >= 10; }, 10000));
    EXPECT_TRUE(mensagens.isEmpty()) << "a request scale does not stream";

    // One answer per request: the second request's answer comes after anything the first brought.
    for (int pedidos = 1; pedidos <= 2; ++pedidos) {
        ASSERT_TRUE(conexao.solicitarPeso(5));
        ASSERT_TRUE(esperar([&] { return mensagens.size() >= pedidos; }));
    }
    EXPECT_EQ(mensagens.size(), 2);
    for (const QString &m : mensagens) {
        EXPECT_TRUE(m.startsWith(QChar(0x02)));
        EXPECT_TRUE(m.endsWith(QChar(0x0d)));
    }
}

TEST(Simulador, PtyLineDroppedOnCommandIsPickedUpAgain)
{
    QTemporaryDir pasta;
    const QString link = pasta.filePath(QStringLiteral("balanca"));
    Simulador sim({QStringLiteral("--link"), link, QStringLiteral("--interval"), QStringLiteral("20")});
    ASSERT_EQ(sim.valor(QStringLiteral("link")), link) << sim.saida.toStdString();

    MapaPortasSerial mapa;
    mapa.setCandidatos({});
    mapa.definir(QStringLiteral("COM1"), link);
    TParametrizacaoPeriferico p = formatos().front().parametro;
    p.Parametrizado = true;
    p.PortaComunicacao = QStringLiteral("COM1");
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    ConexaoBalancaSerial conexao;
    // Short, so that the wait for the line to return is spent on the simulator's pause and not on
    // the gap between two attempts.
    conexao.setIntervaloReabertura(100);
    int mensagens = 0;
    QObject::connect(&conexao, &ConexaoBalanca::mensagemRecebida, [&](const QString &) { ++mensagens; });
    ASSERT_TRUE(conexao.abrir(p, mapa, nullptr, pasta.path()));
    ASSERT_TRUE(esperar([&] { return conexao.pesoAoVivo(); }));

    // Commands are lines on standard input, so the newline is needed for the simulator to act on
    // them.
    sim.processo.write("drop 1\n");
    ASSERT_TRUE(esperar([&] { return !conexao.conectada(); }));
    EXPECT_FALSE(conexao.pesoAoVivo());
    ASSERT_TRUE(esperar([&] { return conexao.conectada(); }, 4000));
    // Counted after the line is back. A live weight together with a higher count shows that new
    // frames came in through the reopened port.
    const int antes = mensagens;
    ASSERT_TRUE(esperar([&] { return conexao.pesoAoVivo() && mensagens > antes; }));
}

// The demo's "tools/pesar.sh KG": a chosen weight is put on the scale and stays steady for longer
// than a whole random cycle; 0 empties it and it stays empty.
TEST(Simulador, ChosenWeightStaysSteadyUntilTheNextCommand)
{
    Simulador sim({QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--interval"), QStringLiteral("20"),
                   QStringLiteral("--decimals"), QStringLiteral("3"), QStringLiteral("--cycle"),
                   QStringLiteral("0.2,0.3,0.5,0.2")});
    const quint16 porta = quint16(sim.valor(QStringLiteral("tcp")).toUInt());
    ASSERT_NE(porta, 0) << sim.saida.toStdString();
    TParametrizacaoPeriferico p = formatos().front().parametro;
    // Must match --decimals 3. The table's value is 2, and the six digits "066001" would then read
    // as 660.01 instead of 66.001.
    p.NumeroDecimais = 3;
    ConexaoBalancaTcp conexao;
    conexao.setInterpretador(InterpretadorBalanca::generico(p));
    std::vector<PesoBalanca> pesos;
    QObject::connect(&conexao, &ConexaoBalanca::pesoRecebido, [&](const PesoBalanca &r) { pesos.push_back(r); });
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint16(porta);
    conexao.abrir(p);
    ASSERT_TRUE(conexao.aguardarConexao(2000));

    // Frames from the first steady reading of `kg` on: 60 of them span 1.2 s, a whole cycle.
    auto mantido = [&](double kg) {
        // The search is done anew at each use because pesos grows while esperar runs, and a
        // push_back may move the vector and leave an older iterator invalid.
        const auto primeiro = [&] {
            return std::find_if(pesos.begin(), pesos.end(),
                                [&](const PesoBalanca &r) { return r.estavel && qAbs(r.peso - kg) < 1e-6; });
        };
        if (!esperar([&] { return primeiro() != pesos.end() && pesos.end() - primeiro() >= 60; }, 8000))
            return false;
        // From the first steady reading on, a single one that is unsteady or different makes this
        // false. Readings before it are ignored, as the weight may still be settling.
        return std::all_of(primeiro(), pesos.end(),
                           [&](const PesoBalanca &r) { return r.estavel && qAbs(r.peso - kg) < 1e-6; });
    };
    sim.processo.write("weight 66.001\n");
    EXPECT_TRUE(mantido(66.001));
    // Needed before the next check: a steady 0 from before the 66.001 would be taken as the first,
    // and the readings of 66.001 after it would then fail the test.
    pesos.clear();
    sim.processo.write("weight 0\n");
    EXPECT_TRUE(mantido(0));
    pesos.clear();
    // A text that is not a number must be answered with a message on standard output. The reading
    // goes into sim.saida, so the reason is shown if the wait runs out.
    sim.processo.write("weight 12x\n");
    EXPECT_TRUE(esperar([&] {
        sim.saida += QString::fromLocal8Bit(sim.processo.readAllStandardOutput());
        return sim.saida.contains(u"not a weight");
    })) << sim.saida.toStdString();
    // The scale has stood at 0 since the last valid command and pesos was emptied after that, so a
    // steady reading of 8 or more can come only from a new box of the random cycle.
    sim.processo.write("cycle\n");
    EXPECT_TRUE(esperar(
        [&] {
            return std::any_of(pesos.begin(), pesos.end(),
                               [](const PesoBalanca &r) { return r.estavel && r.peso >= 8; });
        },
        5000))
        << "random boxes again";
}
