/*
 * Gathers the small database and text chores that screens share. Most routines build one Query on
 * the given connection, bind the values and turn the first row into a plain result, with a neutral
 * value when there is no row. Table and column names are pasted into the SQL, so they must be
 * program constants. The routines keep no state between calls; the longest, vincularTagRfid,
 * chains a lookup, an optional insert and one update.
 */
#include "plugin/utilities.h"

#include <QSqlField>
#include <QSysInfo>

QString usuarioAtual(Database &db)
{
    Query q(db, QStringLiteral("SELECT UPPER(SESSION_USER) AS \"USER\""));
    return q.first() ? q.text(QStringLiteral("USER")) : QString();
}

int empresaAtual(Database &db)
{
    Query q(db, QStringLiteral("SELECT pkg_vordo.get_empresa() AS empresa"));
    return q.first() ? q.integer(QStringLiteral("empresa")) : 0;
}

// statement_timestamp moves on with each statement, whereas now() would stand still inside a
// transaction. The cast drops the time zone, leaving the session's local time, cut to whole
// seconds.
QDateTime dataHoraServidor(Database &db)
{
    Query q(db, QStringLiteral("SELECT date_trunc('second', statement_timestamp())::timestamp AS \"Data\""));
    return q.first() ? q.dateTime(QStringLiteral("Data")) : QDateTime();
}

// A failed query and an empty result both end in the same DbError. A number once drawn is not
// given back by a rollback, so gaps are normal, and float8 keeps it exact up to 2^53.
double proximoSequencial(const QString &sequencia, Database &db)
{
    const QString nome = sequencia.trimmed();
    try {
        // nextval takes the name as a bound value, so no text of the caller enters the SQL.
        Query q(db, QStringLiteral("SELECT nextval(CAST(:nome AS regclass))::float8 AS sequencial"));
        q.bind(QStringLiteral("nome"), nome);
        if (q.first())
            return q.num(QStringLiteral("sequencial"));
    } catch (const DbError &) {
    }
    throw DbError(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
}

// Returns the first column of the first row, or an invalid QVariant when nothing matches. There is
// no ORDER BY, so the key and condition should pick a single row. The key is bound as text
// whatever its type.
QVariant buscarValor(const QString &tabela, const QString &expressao, const QString &campoChave,
                     const QVariant &valorChave, const QString &condicao, Database &db)
{
    QString sql = QStringLiteral("SELECT ") + expressao + QStringLiteral(" FROM ") + tabela +
                  QStringLiteral(" WHERE ") + campoChave + QStringLiteral(" = :1");
    // The parentheses keep an OR inside the condition from loosening the key test: "a = 1 OR b =
    // 2" becomes "AND (a = 1 OR b = 2)".
    if (!condicao.isEmpty())
        sql += QStringLiteral("\nAND (") + condicao + u')';
    Query q(db, sql);
    q.bind(QStringLiteral("1"), valorChave.toString());
    if (q.first())
        return q.value(0);
    return {};
}

QVariant valorConfiguracao(const QString &coluna, Database &db)
{
    Query q(db, QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM vordo.config_vordo"));
    if (q.first())
        return q.value(0);
    return {};
}

// Zero or a negative code stands for all companies and needs no query; an unknown positive code
// gives an empty text.
QString nomeEmpresa(double codigo, Database &db)
{
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    Query q(db, QStringLiteral("SELECT razao_social AS nome FROM vordo_fis.empresa WHERE codigo_empresa = :empresa"));
    q.bind(QStringLiteral("empresa"), codigo);
    return q.first() ? q.text(QStringLiteral("nome")).toUpper() : QString();
}

// The error is swallowed, so a caller cannot tell a failed query from a company without a logo.
QByteArray logotipoEmpresaDados(Database &db)
{
    try {
        Query q(db, QStringLiteral(
                        "SELECT logotipo FROM vordo_fis.empresa WHERE codigo_empresa = pkg_vordo.get_empresa()"));
        if (q.first() && !q.isNull(QStringLiteral("logotipo")))
            return q.value(QStringLiteral("logotipo")).toByteArray();
    } catch (const DbError &) {
    }
    return {};
}

void limparClausulaIn(int chave, Database &db)
{
    Query q(db, QStringLiteral("DELETE FROM vordo.clausula_in WHERE chave = :chave"));
    q.bind(QStringLiteral("chave"), chave).exec();
}

// Adds one row under `chave`, filling the column that suits the value's type. Rows pile up under
// the same key until limparClausulaIn deletes them.
void incluirClausulaIn(int chave, const QVariant &valor, Database &db)
{
    QString coluna;
    QVariant dado;
    // The variant's type decides, not its content: the number 12 goes to `numero`, the text "12"
    // to `caracter`. Integers pass through double, exact up to 2^53.
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Double:
    case QMetaType::Float:
        coluna = QStringLiteral("numero");
        dado = valor.toDouble();
        break;
    case QMetaType::QDate:
        coluna = QStringLiteral("data");
        dado = valor.toDate();
        break;
    case QMetaType::QDateTime:
        coluna = QStringLiteral("data");
        dado = valor.toDateTime();
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        coluna = QStringLiteral("caracter");
        dado = valor.toString();
        break;
    default:
        break;
    }
    // A type outside the list, such as a boolean, leaves the column empty and stops here, before
    // any SQL is built.
    if (coluna.isEmpty() || valor.isNull())
        throw DbError(QStringLiteral("Tipo de dado inválido!"));
    Query q(db, QStringLiteral("INSERT INTO vordo.clausula_in ( chave , ") + coluna +
                    QStringLiteral(" ) VALUES ( :chave , :dados )"));
    q.bind(QStringLiteral("chave"), chave).bind(QStringLiteral("dados"), dado).exec();
}

// The function is called through SELECT for its effect; its result is not read.
void registrarUsoLayout(Database &db, double idLayoutExp)
{
    Query q(db, QStringLiteral("SELECT pkg_layout_exp.setar_data_utilizacao(:id_layout_exp)"));
    q.bind(QStringLiteral("id_layout_exp"), idLayoutExp).exec();
}

// Stops at the first difference. A null or empty record counts as unchanged, and in the Consulta
// state only a marked large object can make the answer true.
bool registroAlterado(const RegistroEmEdicao *registro)
{
    if (!registro || registro->atual.isEmpty())
        return false;
    using Estado = RegistroEmEdicao::Estado;
    for (int i = 0; i < registro->atual.count(); ++i) {
        const QSqlField campo = registro->atual.field(i);
        // Large objects are not compared byte by byte; the list of marked names answers for them,
        // in any state.
        if (campo.metaType().id() == QMetaType::QByteArray) {
            if (registro->blobsAlterados.contains(campo.name(), Qt::CaseInsensitive))
                return true;
            continue;
        }
        if (registro->estado == Estado::Edicao) {
            // Both sides are compared as text, so a null and an empty text count as equal, and so
            // do an integer 10 and the text "10".
            if (registro->original.value(campo.name()).toString() != campo.value().toString())
                return true;
        } else if (registro->estado == Estado::Insercao) {
            if (!campo.isNull())
                return true;
        }
    }
    return false;
}

// A client name such as "EST-07" is kept, while "PC1", with under four characters, gives way to
// the computer name. That one is cut: "caixa-frigorifico-01" becomes "CAIXA-FRIGORIFI".
QString obterNomeTerminal(const QString &clientName, const QString &computerName)
{
    const QString trimmed = clientName.trimmed();
    const bool usable = !trimmed.isEmpty() && trimmed != QLatin1String("Console") &&
                        trimmed != QLatin1String("MS Sans Serif") && trimmed.size() >= 4 &&
                        !clientName.contains(u'?') && !clientName.contains(QChar(0x00FF));
    return (usable ? clientName : computerName.left(15)).toUpper();
}

QString obterNomeTerminal()
{
    return obterNomeTerminal(qEnvironmentVariable("ClientName"), QSysInfo::machineHostName());
}

// Works in one pass and never searches the inserted text again: replacing "aa" by "a" in "aaa"
// gives "aa". The match is case-sensitive.
QString substituirTexto(const QString &texto, const QString &procurado, const QString &novo)
{
    // An empty search text matches everywhere without moving `inicio`, so the loop below would
    // never end.
    if (procurado.isEmpty())
        return texto;
    QString resultado;
    qsizetype inicio = 0;
    for (qsizetype pos = texto.indexOf(procurado); pos >= 0; pos = texto.indexOf(procurado, inicio)) {
        resultado += QStringView(texto).mid(inicio, pos - inicio);
        resultado += novo;
        inicio = pos + procurado.size();
    }
    resultado += QStringView(texto).mid(inicio);
    return resultado;
}

// Replaces line by line, so a search text that itself contains a line break never matches.
QString substituirNoSQL(const QString &sql, const QString &procurado, const QString &novo)
{
    QStringList linhas = sql.split(u'\n');
    for (QString &linha : linhas)
        linha = substituirTexto(linha, procurado, novo);
    return linhas.join(u'\n');
}

// Reads two hex digits per byte and two bytes per UTF-16 unit, in the machine's byte order: on a
// little-endian one "41004200" gives "AB". A lone last digit or byte is dropped.
QString hexParaTexto(const QString &hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        bytes.append(char(hex.mid(i, 2).toUShort(nullptr, 16)));
    if (bytes.size() % 2)
        bytes.chop(1);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

// Finds or creates the tag's row for the company, then either clears its links or fills one of
// them. The statements run one by one with no transaction opened here, so a caller that needs them
// to stand or fall together must provide it.
void vincularTagRfid(const QString &tag, double idCarcacaPesagem, double banda, double idLoteEntrada,
                     double idRegistroAbate, double codigoEmpresa, Database &db)
{
    auto buscar = [&]() -> QVariant {
        Query q(db, QStringLiteral("SELECT t.id_tag_rfid FROM vordo_pcp.tag_rfid t "
                                   "WHERE t.rfid = :TagAtual AND t.codigo_empresa = :codigo_empresa"));
        q.bind(QStringLiteral("TagAtual"), tag).bind(QStringLiteral("codigo_empresa"), codigoEmpresa);
        return q.first() ? q.value(QStringLiteral("id_tag_rfid")) : QVariant();
    };
    QVariant id = buscar();
    if (id.isNull()) {
        const double novo = proximoSequencial(QStringLiteral("vordo_pcp.sq_tag_rfid"), db);
        Query ins(db,
                  QStringLiteral("INSERT INTO vordo_pcp.tag_rfid (id_tag_rfid, codigo_empresa, rfid, identificacao, "
                                 "usuario, data_operacao) VALUES (:id, :empresa, :rfid, :identificacao, "
                                 "UPPER(SESSION_USER), current_date)"));
        // Format 'f' with no decimals writes the number in full, as in "TAG1234567"; the default
        // format would turn it into an exponent.
        ins.bind(QStringLiteral("id"), novo)
            .bind(QStringLiteral("empresa"), codigoEmpresa)
            .bind(QStringLiteral("rfid"), tag)
            .bind(QStringLiteral("identificacao"), QStringLiteral("TAG") + QString::number(novo, 'f', 0))
            .exec();
        id = buscar();
    }
    // The column comes from the program's constants: the first link given decides it.
    QString coluna;
    double valor = 0;
    // Slaughter record beats lot, and lot beats carcass weighing: with record 5 and lot 9, only
    // id_registro_abate = 5 is written.
    if (idRegistroAbate != 0) {
        coluna = QStringLiteral("id_registro_abate");
        valor = idRegistroAbate;
    } else if (idLoteEntrada != 0) {
        coluna = QStringLiteral("id_lote_entrada");
        valor = idLoteEntrada;
    } else if (idCarcacaPesagem != 0) {
        coluna = QStringLiteral("id_carcaca_pesagem");
        valor = idCarcacaPesagem;
    }
    if (coluna.isEmpty()) {
        Query liberar(db, QStringLiteral("UPDATE vordo_pcp.tag_rfid SET id_registro_abate = NULL, banda = NULL, "
                                         "id_carcaca_pesagem = NULL, id_lote_entrada = NULL WHERE id_tag_rfid = :id"));
        liberar.bind(QStringLiteral("id"), id).exec();
        return;
    }
    // A tag already bound is left as it is.
    QString sql = QStringLiteral("UPDATE vordo_pcp.tag_rfid SET data_operacao = date_trunc('second', "
                                 "statement_timestamp())::timestamp, banda = CAST(:banda AS numeric), ") +
                  coluna + QStringLiteral(" = :valor, usuario = UPPER(SESSION_USER) WHERE id_tag_rfid = :id AND ") +
                  coluna + QStringLiteral(" IS NULL");
    // With a positive `banda` the row must have neither the link nor a banda yet. When the
    // conditions fail, the update touches no row and raises no error.
    if (banda > 0)
        sql += QStringLiteral(" AND banda IS NULL");
    Query vincular(db, sql);
    vincular.bind(QStringLiteral("id"), id).bind(QStringLiteral("valor"), valor);
    if (banda > 0)
        vincular.bind(QStringLiteral("banda"), banda);
    else
        vincular.bindNull(QStringLiteral("banda"));
    vincular.exec();
}
