/*
 * Checks the serial side of the device code: COM names are turned into device paths, line settings
 * are put on a QSerialPort and kept in PORT.INI, and scale and reader connections cut incoming
 * bytes into framed messages. The connection tests put a pseudo-terminal where the hardware would
 * be: a MapaPortasSerial leads the configured COM name to its path, abrir opens that path, the
 * test writes at the other end, and signals fill local lists that the assertions read. The map
 * needs its candidates or entries before abrir. Closing a connection writes the port settings that
 * a later abrir can fall back on.
 */
#include "ajudantes.h"

#include "devices/conexaobalanca.h"
#include "devices/parametrizacaoperiferico.h"
#include "devices/portaserial.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty text, so the caller's contains checks fail with a
// message instead of stopping the test.
QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A generic scale on a serial line: STX, stability character, six digits, CR.
TParametrizacaoPeriferico balancaSerial(const QString &porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QStringLiteral("G");
    p.balancaComunicacao = QStringLiteral("S");
    p.PortaComunicacao = porta;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.Paridade = ppNenhum;
    p.CaracterInicio = 0x02;
    p.CaracterFim = 0x0d;
    // Positions count from 1 and include the start character. In "\x02S001250\r" the STX is
    // position 1, the stability character position 2 and the weight positions 3 to 8; "001250"
    // with three decimals reads as 1.25. A frame with another character at position 2, such as M,
    // is a valid weight that is not steady.
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("S");
    return p;
}

} // namespace

TEST(MapaPortasSerial, ComNamesResolveThroughTheSettingOrTheCandidateList)
{
    QStringList candidatos;
    // Candidate i answers to COM(i+1), so twelve entries cover COM1 to COM12. COM12 is there to
    // show that the whole number is read and not just its first digit.
    for (int i = 0; i < 12; ++i)
        candidatos << QStringLiteral("/dev/ttyUSB%1").arg(i);
    MapaPortasSerial mapa;
    mapa.setCandidatos(candidatos);
    EXPECT_EQ(mapa.dispositivo(QStringLiteral("COM1")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(mapa.dispositivo(QStringLiteral("com12")), QStringLiteral("/dev/ttyUSB11"));
    // A name with no entry comes back unchanged: COM13 is one past the end of the list and COM0
    // would need index -1. A device path is passed through the same way, so a configuration may
    // hold either form.
    EXPECT_EQ(mapa.dispositivo(QStringLiteral("COM13")), QStringLiteral("COM13"));
    EXPECT_EQ(mapa.dispositivo(QStringLiteral("COM0")), QStringLiteral("COM0"));
    EXPECT_EQ(mapa.dispositivo(QStringLiteral("/dev/pts/7")), QStringLiteral("/dev/pts/7"));

    QTemporaryDir pasta;
    {
        // The block ends the life of the QSettings object, whose destructor writes the file.
        // Without it carregar could read a PORT.INI that is not on disk yet.
        QSettings ini(pasta.filePath(QStringLiteral("PORT.INI")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Portas/COM3"), QStringLiteral("/tmp/balanca-demo"));
    }
    mapa.carregar(pasta.filePath(QStringLiteral("PORT.INI")));
    // Loading a file that does not exist must leave the earlier entries alone; the COM3 check
    // below would otherwise get /dev/ttyUSB2 from the candidate list.
    mapa.carregar(pasta.filePath(QStringLiteral("MISSING.INI")));
    EXPECT_EQ(mapa.dispositivo(QStringLiteral("COM3")), QStringLiteral("/tmp/balanca-demo"));
    // The way back follows the same two sources. The path set for COM3 gives COM3, /dev/ttyUSB4 at
    // index 4 gives COM5, and a device found in neither place is its own name.
    EXPECT_EQ(mapa.nomeDe(QStringLiteral("/tmp/balanca-demo")), QStringLiteral("COM3"));
    EXPECT_EQ(mapa.nomeDe(QStringLiteral("/dev/ttyUSB4")), QStringLiteral("COM5"));
    EXPECT_EQ(mapa.nomeDe(QStringLiteral("/dev/ttyACM0")), QStringLiteral("/dev/ttyACM0"));

    // The module's own map reads PORT.INI of its temporary folder.
    {
        QSettings ini(pastaTemporaria() + QStringLiteral("PORT.INI"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Portas/COM2"), QStringLiteral("/tmp/leitor-demo"));
    }
    EXPECT_EQ(MapaPortasSerial::doModulo().dispositivo(QStringLiteral("COM2")), QStringLiteral("/tmp/leitor-demo"));
    // The file sits in the module's folder and not in this test's QTemporaryDir, so nothing else
    // would take the COM2 entry away before later tests.
    QFile::remove(pastaTemporaria() + QStringLiteral("PORT.INI"));
}

TEST(LinhaSerial, RecordSettingsOnlyWhenTheValueIsAccepted)
{
    // The port stays closed throughout. QSerialPort keeps settings made before open and returns
    // them from its getters, so no device is needed. The values set here differ from the defaults,
    // which lets the checks tell "left alone" from "reset".
    QSerialPort porta;
    porta.setBaudRate(4800);
    porta.setDataBits(QSerialPort::Data7);
    TParametrizacaoPeriferico p;
    // Both values are outside the accepted sets, and each must leave its own setting as it was:
    // still 4800 baud and 7 data bits. The second call, with 14400 and 5, shows that accepted
    // values do replace them.
    p.BitsSegundos = 1000;
    p.BitsDados = 9;
    aplicarLinhaBalanca(porta, p);
    EXPECT_EQ(porta.baudRate(), 4800) << "1000 baud is not a scale rate";
    EXPECT_EQ(porta.dataBits(), QSerialPort::Data7);
    p.BitsSegundos = 14400;
    p.BitsDados = 5;
    aplicarLinhaBalanca(porta, p);
    EXPECT_EQ(porta.baudRate(), 14400);
    EXPECT_EQ(porta.dataBits(), QSerialPort::Data5);

    p.BitsSegundosLeitor = 115200; // a scale rate, not a reader rate
    aplicarLinhaLeitor(porta, p);
    EXPECT_EQ(porta.baudRate(), 14400);
    // The reader takes its rate from its own field and has its own accepted set: 115200 left the
    // 14400 of the scale call in place, while 19200 is taken.
    p.BitsSegundosLeitor = 19200;
    aplicarLinhaLeitor(porta, p);
    EXPECT_EQ(porta.baudRate(), 19200);

    // The key is a double because of 1.5. Both 0 and 2 select two stop bits, so a record with 0
    // there does not fall back to one.
    const std::vector<std::pair<double, QSerialPort::StopBits>> paradas = {{1, QSerialPort::OneStop},
                                                                           {1.5, QSerialPort::OneAndHalfStop},
                                                                           {0, QSerialPort::TwoStop},
                                                                           {2, QSerialPort::TwoStop}};
    for (const auto &[bits, esperado] : paradas) {
        p.BitsParada = bits;
        aplicarLinhaBalanca(porta, p);
        EXPECT_EQ(porta.stopBits(), esperado) << bits;
    }
    const std::vector<std::pair<TParidadePeriferico, QSerialPort::Parity>> paridades = {
        {ppNenhum, QSerialPort::NoParity},
        {ppPar, QSerialPort::EvenParity},
        {ppImpar, QSerialPort::OddParity},
        {ppMarca, QSerialPort::MarkParity},
        {ppEspaco, QSerialPort::SpaceParity}};
    for (const auto &[paridade, esperado] : paridades) {
        p.Paridade = paridade;
        aplicarLinhaBalanca(porta, p);
        EXPECT_EQ(porta.parity(), esperado) << paridade;
    }
    p.ControleFluxo = cfSoftware;
    aplicarLinhaBalanca(porta, p);
    EXPECT_EQ(porta.flowControl(), QSerialPort::SoftwareControl);
}

TEST(PortIni, SectionsKeysAndValueTextsRoundTrip)
{
    QTemporaryDir pasta;
    QSerialPort leitor;
    // The object name becomes the section name in the ini file, and it is also what
    // carregarConfiguracaoPorta looks for. Two ports with different names can therefore share one
    // PORT.INI.
    leitor.setObjectName(QStringLiteral("ComPortLeitor"));
    leitor.setPortName(QStringLiteral("/dev/ttyUSB1"));
    leitor.setBaudRate(19200);
    leitor.setDataBits(QSerialPort::Data7);
    leitor.setStopBits(QSerialPort::OneAndHalfStop);
    leitor.setParity(QSerialPort::EvenParity);
    leitor.setFlowControl(QSerialPort::SoftwareControl);
    gravarConfiguracaoPorta(leitor, pasta.path(), QStringLiteral("PORT.INI"));

    QSerialPort balanca; // the scale's port objects have no name
    balanca.setPortName(QStringLiteral("/dev/ttyS2"));
    // 1000 is not one of the rates written as a number, so it is stored as BaudRate=Custom with
    // the real figure in CustomBaudRate. Data bits are left alone here, which is where the
    // DataBits=8 expected below comes from.
    balanca.setBaudRate(1000);
    balanca.setParity(QSerialPort::MarkParity);
    balanca.setFlowControl(QSerialPort::HardwareControl);
    gravarConfiguracaoPorta(balanca, pasta.path(), QStringLiteral("PORT.INI"));

    const QString texto = lerArquivo(pasta.filePath(QStringLiteral("PORT.INI")));
    // The texts are compared as they stand in the file, because the format itself is what must
    // hold: stop bits as 1.5, parity and flow control as words, the port without its /dev/ prefix,
    // and [General] as the section QSettings uses for keys without a group.
    for (const char *linha : {"[ComPortLeitor]", "Port=ttyUSB1", "BaudRate=19200", "StopBits=1.5", "DataBits=7",
                              "Parity=Even", "FlowControl=Software", "[General]", "Port=ttyS2", "BaudRate=Custom",
                              "CustomBaudRate=1000", "Parity=Mark", "FlowControl=Hardware", "StopBits=1", "DataBits=8"})
        EXPECT_TRUE(texto.contains(QLatin1String(linha))) << linha << "\n" << texto.toStdString();

    // A fresh port with the same object name finds the section again. None of the values checked
    // is a QSerialPort default except where it was stored, so a load that did nothing would show.
    QSerialPort lido;
    lido.setObjectName(QStringLiteral("ComPortLeitor"));
    ASSERT_TRUE(carregarConfiguracaoPorta(lido, pasta.path(), QStringLiteral("PORT.INI")));
    EXPECT_EQ(lido.portName(), QStringLiteral("ttyUSB1"));
    EXPECT_EQ(lido.baudRate(), 19200);
    EXPECT_EQ(lido.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(lido.stopBits(), QSerialPort::OneAndHalfStop);
    EXPECT_EQ(lido.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(lido.flowControl(), QSerialPort::SoftwareControl);

    // No object name means the nameless section. The rate has to come out as 1000, so Custom must
    // be followed to CustomBaudRate.
    QSerialPort semNome;
    ASSERT_TRUE(carregarConfiguracaoPorta(semNome, pasta.path(), QStringLiteral("PORT.INI")));
    EXPECT_EQ(semNome.baudRate(), 1000);
    EXPECT_EQ(semNome.parity(), QSerialPort::MarkParity);

    // A missing section and a missing file are both reported by false, which lets a caller tell
    // "nothing stored" from "settings loaded".
    QSerialPort outro;
    outro.setObjectName(QStringLiteral("ComPortOutro"));
    EXPECT_FALSE(carregarConfiguracaoPorta(outro, pasta.path(), QStringLiteral("PORT.INI")));
    EXPECT_FALSE(carregarConfiguracaoPorta(leitor, pasta.path(), QStringLiteral("NONE.INI")));

    // Storing into a folder that cannot be written neither raises nor blocks.
    gravarConfiguracaoPorta(leitor, QStringLiteral("/proc/no-such-folder"), QStringLiteral("PORT.INI"));
}

TEST(ConexaoBalancaSerial, FramesSplitOrBatchedSilenceAndRequest)
{
    ParPty pty;
    ASSERT_TRUE(pty.ok());
    QStringList candidatos;
    // Eleven paths that do not exist push the pseudo-terminal to index 11, the place of COM12. The
    // open below then succeeds only if the map picks exactly that entry.
    for (int i = 0; i < 11; ++i)
        candidatos << QStringLiteral("/dev/no-such-tty%1").arg(i);
    candidatos << pty.caminho();
    MapaPortasSerial mapa;
    mapa.setCandidatos(candidatos);
    QTemporaryDir pasta;

    const TParametrizacaoPeriferico p = balancaSerial(QStringLiteral("COM12"));
    ConexaoBalancaSerial conexao;
    // A short silence time keeps the test quick. The waits for Silenciosa below depend on it, and
    // the quiet period near the end is set to twice this value.
    conexao.setTempoSilencio(250);
    conexao.setInterpretador(InterpretadorBalanca::generico(p));
    QStringList mensagens;
    std::vector<PesoBalanca> pesos;
    QObject::connect(&conexao, &ConexaoBalanca::mensagemRecebida, [&](const QString &m) { mensagens << m; });
    QObject::connect(&conexao, &ConexaoBalanca::pesoRecebido, [&](const PesoBalanca &r) { pesos.push_back(r); });

    // Filled beforehand so that the isEmpty check proves that a successful abrir clears the text,
    // not just that it leaves it alone.
    QString aviso = QStringLiteral("x");
    ASSERT_TRUE(conexao.abrir(p, mapa, &aviso, pasta.path())) << "COM12 is the twelfth candidate";
    EXPECT_TRUE(aviso.isEmpty());
    // An open port that has said nothing yet still counts as connecting. A serial line gives no
    // sign that a scale is at the other end, so the first frame is what makes the weight live.
    EXPECT_EQ(conexao.estado(), ConexaoBalanca::Estado::Conectando);
    EXPECT_FALSE(conexao.pesoAoVivo());

    // Each piece in a read of its own. A last frame follows: any message more that the pieces made
    // would come before it.
    for (const QByteArray &pedaco : {QByteArray("\x02S00"), QByteArray("12"), QByteArray("50\r\x02M001300\r\x02S00")})
        ASSERT_TRUE(entregarEmLeituraPropria(conexao.porta(), [&] { pty.escrever(pedaco); }));
    // The last piece above ended in the middle of a frame, "\x02S00". These bytes complete it as
    // "\x02S002000\r" and add the closing M009999 frame. The four messages expected come from four
    // writes whose borders do not match the frame borders.
    pty.escrever("2000\r\x02M009999\r");
    ASSERT_TRUE(esperar([&] { return mensagens.size() >= 4; }));
    EXPECT_EQ(mensagens, (QStringList{QStringLiteral("\x02S001250\r"), QStringLiteral("\x02M001300\r"),
                                      QStringLiteral("\x02S002000\r"), QStringLiteral("\x02M009999\r")}));
    ASSERT_EQ(pesos.size(), 4u);
    // With three decimals "001250" is 1.25 and "001300" is 1.3. The second frame carries M where
    // the parameters name S, so its weight is read but marked as not steady.
    EXPECT_DOUBLE_EQ(pesos[0].peso, 1.25);
    EXPECT_TRUE(pesos[0].estavel);
    EXPECT_DOUBLE_EQ(pesos[1].peso, 1.3);
    EXPECT_FALSE(pesos[1].estavel);
    EXPECT_DOUBLE_EQ(pesos[2].peso, 2.0);
    EXPECT_TRUE(pesos[2].estavel);
    EXPECT_TRUE(conexao.pesoAoVivo());

    // The scale stops talking: the weight is no longer live; it talks again: live again.
    ASSERT_TRUE(esperar([&] { return conexao.estado() == ConexaoBalanca::Estado::Silenciosa; }));
    // One frame is enough to leave Silenciosa; the port was not closed in between, so no reopening
    // is involved.
    pty.escrever("\x02S002000\r");
    ASSERT_TRUE(esperar([&] { return conexao.pesoAoVivo(); }));

    // Request protocol: the request character reaches the scale; silence counts from the request.
    pty.lerMaster();
    conexao.setProtocoloSolicitacao(true);
    ASSERT_TRUE(conexao.solicitarPeso(0x05));
    QByteArray pedido;
    // Bytes are gathered over several reads, and the comparison that follows is on the whole of
    // them. It shows that one request sends one byte and nothing else, which works because the
    // line was drained first.
    ASSERT_TRUE(esperar([&] { return (pedido += pty.lerMaster()).contains('\x05'); }));
    EXPECT_EQ(pedido, QByteArray("\x05"));
    ASSERT_TRUE(esperar([&] { return conexao.estado() == ConexaoBalanca::Estado::Silenciosa; }));
    pty.escrever("\x02S003000\r");
    ASSERT_TRUE(esperar([&] { return conexao.pesoAoVivo(); }));
    // Waits for twice the silence time. A shorter wait would prove nothing, since the state could
    // still change to Silenciosa after it.
    BalancaCalada depois(2 * 250);
    ASSERT_TRUE(depois.esperarSilencio());
    EXPECT_TRUE(conexao.pesoAoVivo()) << "no request pending, so a quiet scale is not silent";

    // Closing stores the port's settings under the nameless section.
    conexao.fechar();
    EXPECT_EQ(conexao.estado(), ConexaoBalanca::Estado::Fechada);
    // A closed connection refuses the request with false, so a caller need not ask for the state
    // first.
    EXPECT_FALSE(conexao.solicitarPeso(0x05));
    // Keys are read without a group here because QSettings maps the [General] section to plain key
    // names. Just the presence of Port is checked, as the pseudo-terminal's name differs from run
    // to run.
    QSettings ini(pasta.filePath(QStringLiteral("PORT.INI")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("BaudRate")).toString(), QStringLiteral("9600"));
    EXPECT_FALSE(ini.value(QStringLiteral("Port")).toString().isEmpty());
}

TEST(ConexaoBalancaSerial, UnavailableOrUnconfiguredPort)
{
    MapaPortasSerial mapa;
    // With no candidates and no entry COM7 stands for itself, and no such device can be opened.
    // The warning quotes the name from the parameters, which is the one the operator knows.
    mapa.setCandidatos({});
    ConexaoBalancaSerial conexao;
    QString aviso;
    EXPECT_FALSE(conexao.abrir(balancaSerial(QStringLiteral("COM7")), mapa, &aviso));
    EXPECT_EQ(aviso, QStringLiteral("Porta de Comunicação parametrizada \"COM7\" não existe ou está indisponível."));
    EXPECT_EQ(conexao.estado(), ConexaoBalanca::Estado::Fechada);

    TParametrizacaoPeriferico semLinha; // terminal without a parameter row: nothing to open, nothing said
    // aviso still holds the COM7 warning from above, so finding it empty shows that abrir cleared
    // it. False alone is thus not an error to show; the text decides.
    EXPECT_FALSE(conexao.abrir(semLinha, mapa, &aviso));
    EXPECT_TRUE(aviso.isEmpty());
}

TEST(DetectarPortaSerial, FindsTheTalkingPortAndSaysWhetherToStoreIt)
{
    ParPty quieta1, quieta2, falante;
    ASSERT_TRUE(quieta1.ok() && quieta2.ok() && falante.ok());
    falante.falar("\x02S001000\r", 2);
    MapaPortasSerial mapa;
    // The order fixes the names: quieta1 is COM1, quieta2 is COM2 and the talking one is COM3.
    mapa.setCandidatos({quieta1.caminho(), quieta2.caminho(), falante.caminho()});

    TParametrizacaoPeriferico p = balancaSerial(QStringLiteral("COM2"));
    QSerialPort porta;
    EXPECT_FALSE(detectarPortaSerialBalanca(p, porta, mapa).has_value()) << "detection switched off";

    p.detectar_porta_serial = 1;
    // The port starts on the device of COM2, the configured and silent one, so detection has to
    // move on to reach the port that talks.
    porta.setPortName(quieta2.caminho());
    auto r = detectarPortaSerialBalanca(p, porta, mapa);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->encontrada);
    // The answer is the COM name and not the path, ready to go into the parameters. It differs
    // from the configured COM2, hence gravar is true. The port is handed back open on the device
    // that was found.
    EXPECT_EQ(r->porta, QStringLiteral("COM3"));
    EXPECT_TRUE(r->gravar);
    EXPECT_TRUE(porta.isOpen());

    // The configured port answers first: nothing to store.
    p.PortaComunicacao = QStringLiteral("COM3");
    r = detectarPortaSerialBalanca(p, porta, mapa);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->encontrada);
    EXPECT_EQ(r->porta, QStringLiteral("COM3"));
    EXPECT_FALSE(r->gravar);
    // The sender is stopped and the port closed before the next part, which needs a closed port
    // and a line on which nothing is said.
    falante.pararFala();
    porta.close();

    // Nobody talks.
    mapa.setCandidatos({quieta1.caminho(), quieta2.caminho()});
    p.PortaComunicacao = QStringLiteral("COM1");
    porta.setPortName(quieta1.caminho());
    r = detectarPortaSerialBalanca(p, porta, mapa);
    // An engaged result with encontrada false means that the search ran and found nothing. An
    // empty optional, as in the first call, means that no search was wanted. Callers have to keep
    // the two apart, as only the former calls for the warning.
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->encontrada);
    EXPECT_TRUE(r->porta.isEmpty());
    EXPECT_EQ(avisoBalancaNaoLocalizada(), QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança "
                                                          "está ligada e conectada na Estação de Trabalho!!"));
}

TEST(LeitorSerial, PacketsFramedByStartAndStopStrings)
{
    ParPty pty;
    ASSERT_TRUE(pty.ok());
    MapaPortasSerial mapa;
    // COM4 is given by definir alone. The empty candidate list also makes sure that COM9, used at
    // the end, leads nowhere.
    mapa.setCandidatos({});
    mapa.definir(QStringLiteral("COM4"), pty.caminho());
    QTemporaryDir pasta;

    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoLeitor = QStringLiteral("S");
    p.PortaComunicacaoLeitor = QStringLiteral("COM4");
    p.StringInicioLeitor = QStringLiteral("\x02");
    // The end string has two characters, and the pieces below are cut between them: the first ends
    // in CR and the LF opens the second. The end must be found across reads, and CR alone must not
    // close a packet.
    p.StringFimLeitor = QStringLiteral("\r\n");
    p.BitsSegundosLeitor = 9600;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;

    LeitorSerial leitor;
    QStringList pacotes;
    QObject::connect(&leitor, &LeitorSerial::pacoteRecebido, [&](const QString &s) { pacotes << s; });
    QString aviso;
    ASSERT_TRUE(leitor.abrir(p, mapa, &aviso, pasta.path()));
    // Each piece in a read of its own. A last packet follows: any packet more that the pieces made
    // would come before it.
    for (const QByteArray &pedaco : {QByteArray("\x02G0001234\r"), QByteArray("\n\x02P00")})
        ASSERT_TRUE(entregarEmLeituraPropria(leitor.porta(), [&] { pty.escrever(pedaco); }));
    // The first four digits complete the "\x02P00" left from the piece before. The literals are
    // split after \x02 because a hex escape takes all hex digits that follow, and both 7 and F are
    // hex digits.
    pty.escrever("0099\r\n\x02"
                 "7891234567895\r\n\x02"
                 "FIM\r\n");
    ASSERT_TRUE(esperar([&] { return pacotes.size() >= 4; }));
    // Start and end strings stay in the packet; whoever receives it has to strip them.
    EXPECT_EQ(pacotes, (QStringList{QStringLiteral("\x02G0001234\r\n"), QStringLiteral("\x02P000099\r\n"),
                                    QStringLiteral("\x02"
                                                   "7891234567895\r\n"),
                                    QStringLiteral("\x02"
                                                   "FIM\r\n")}));
    // Closing stores the port in PORT.INI of the folder given to abrir. The next opening, with an
    // empty parameter record, depends on this.
    leitor.fechar();
    EXPECT_FALSE(leitor.aberto());

    // Without a parameter row the reader comes back on the port stored when it closed.
    TParametrizacaoPeriferico semLinha;
    ASSERT_TRUE(leitor.abrir(semLinha, mapa, &aviso, pasta.path()));
    // abrir fills in the port it found, so the caller's record is changed and must be a variable
    // that may be written to.
    EXPECT_FALSE(semLinha.PortaComunicacaoLeitor.isEmpty());
    pacotes.clear();
    pty.escrever("ABC");
    ASSERT_TRUE(esperar([&] { return !pacotes.isEmpty(); }));
    EXPECT_EQ(pacotes.front(), QStringLiteral("ABC")) << "no strings: packets as they come";
    leitor.fechar();

    TParametrizacaoPeriferico ausente = p;
    ausente.PortaComunicacaoLeitor = QStringLiteral("COM9");
    EXPECT_FALSE(leitor.abrir(ausente, mapa, &aviso, pasta.path()));
    EXPECT_EQ(aviso, QStringLiteral("Leitor Serial parametrizado \"COM9\" não existe ou está indisponível."));
}

TEST(ConexaoBalancaSerial, PortThatVanishesIsReopenedWhenItComesBack)
{
    QTemporaryDir pasta;
    // The link plays the part of a fixed device name: the map holds this path, and what it points
    // to can be exchanged while the connection lives.
    const QString link = pasta.filePath(QStringLiteral("balanca"));
    // Held by pointer so that it can be destroyed in the middle of the test, which is how the
    // device disappears.
    auto primeira = std::make_unique<ParPty>();
    ASSERT_TRUE(QFile::link(primeira->caminho(), link));
    MapaPortasSerial mapa;
    mapa.setCandidatos({});
    mapa.definir(QStringLiteral("COM1"), link);

    ConexaoBalancaSerial conexao;
    conexao.setIntervaloReabertura(100);
    QStringList mensagens;
    QObject::connect(&conexao, &ConexaoBalanca::mensagemRecebida, [&](const QString &m) { mensagens << m; });
    ASSERT_TRUE(conexao.abrir(balancaSerial(QStringLiteral("COM1")), mapa, nullptr, pasta.path()));
    primeira->escrever("\x02S001000\r");
    ASSERT_TRUE(esperar([&] { return conexao.pesoAoVivo(); }));

    primeira.reset(); // the device goes away
    // The state goes back to Conectando and not to Fechada: the loss was not asked for, so the
    // connection goes on trying at the interval set above.
    ASSERT_TRUE(esperar([&] { return conexao.estado() == ConexaoBalanca::Estado::Conectando; }));
    EXPECT_FALSE(conexao.conectada());

    ParPty segunda; // and comes back under the same name
    // The old link must go first because QFile::link does not overwrite an existing file.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(segunda.caminho(), link));
    ASSERT_TRUE(esperar([&] { return conexao.conectada(); }));
    // Emptied so that the first message checked is one that came from the second device, which
    // shows that framing starts afresh after the reopening.
    mensagens.clear();
    segunda.escrever("\x02S002000\r");
    ASSERT_TRUE(esperar([&] { return conexao.pesoAoVivo() && !mensagens.isEmpty(); }));
    EXPECT_EQ(mensagens.front(), QStringLiteral("\x02S002000\r"));
}
