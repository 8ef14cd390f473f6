-- Checks of a database built with db/load.sh --demo. Run by check.sh as a superuser; every
-- failed check raises, and the database is left as it was (fixtures are rolled back).

\set ON_ERROR_STOP 1
SET client_min_messages = notice;

CREATE FUNCTION pg_temp.afirmar(p_condicao boolean, p_mensagem text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_condicao IS DISTINCT FROM true THEN
        RAISE EXCEPTION 'FALHOU: %', p_mensagem;
    END IF;
END;
$$;

-- The error text the module receives for a failed statement: the server's message as libpq
-- prints it, severity first and the DETAIL and CONTEXT lines after it.
CREATE FUNCTION pg_temp.erro_de(p_comando text) RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_mensagem text; v_detalhe text; v_contexto text;
BEGIN
    EXECUTE p_comando;
    RAISE EXCEPTION 'FALHOU: o comando não deu erro: %', p_comando;
EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_mensagem = MESSAGE_TEXT, v_detalhe = PG_EXCEPTION_DETAIL,
                            v_contexto = PG_EXCEPTION_CONTEXT;
    IF v_mensagem LIKE 'FALHOU:%' THEN
        RAISE;
    END IF;
    RETURN 'ERROR:  ' || v_mensagem
           || CASE WHEN coalesce(v_detalhe, '') <> '' THEN E'\nDETAIL:  ' || v_detalhe ELSE '' END
           || CASE WHEN coalesce(v_contexto, '') <> '' THEN E'\nCONTEXT:  ' || v_contexto ELSE '' END
           || E'\n';
END;
$$;

-- The production-order list of the entry screen, as the module builds it, for one line and
-- date: proves the schema carries every column and join the list needs.
CREATE FUNCTION pg_temp.lista_ordens(
    p_linha bigint, p_data date, p_processo bigint, p_filtra integer,
    p_programada text, p_ativa text, p_desativada text,
    p_controla_terminal integer DEFAULT 0, p_terminal text DEFAULT 'DESOSSA01',
    p_local bigint DEFAULT 0)
RETURNS TABLE (id_ordem_producao bigint, pesadas numeric, situacao_tabela_pcp text,
               situacao_op text, situacao_historico text, op_exportacao bigint,
               descricao_local text, desc_quebra text, codigo_produto numeric)
LANGUAGE sql AS $$
SELECT y.id_ordem_producao, y.pesadas, y.situacao_tabela_pcp, y.situacao_op,
       y.situacao_historico, y.op_exportacao, y.descricao_local, y.desc_quebra, y.codigo_produto
  FROM (
    SELECT x.*,
           CASE WHEN x.d_situacao_tabela_pcp = 'Iniciada'
                     AND coalesce(x.situacao_historico, 'X') NOT IN ('A', 'E') THEN 'Programada'
                ELSE x.d_situacao_tabela_pcp END AS situacao_tabela_pcp,
           CASE WHEN x.d_situacao_tabela_pcp = 'Programada'
                     AND coalesce(x.situacao_historico, 'X') NOT IN ('A', 'E', 'S') THEN 'Programada'
                WHEN x.situacao_historico IN ('A', 'E') THEN 'Ativa'
                WHEN x.situacao_historico NOT IN ('A', 'E') THEN 'Desativada'
                ELSE x.d_situacao_tabela_pcp END AS situacao_op
      FROM (
        SELECT CASE WHEN coalesce(ordp.codigo_unidade_medida, 'UN') = 'KG'
                    THEN coalesce(sum(pesd.peso), 0)
                    ELSE count(pesd.id_pesagem_desossa) END AS pesadas,
               p_local AS id_local_producao,
               CASE WHEN par.producao_por_local = 1 THEN lp.id_local_producao || ' - ' || lp.descricao
                    ELSE proc.descricao END AS descricao_local,
               ordp.id_ordem_producao, ordp.id_procedencia, ordp.codigo_empresa, ordp.data,
               ordp.data_abate, ordp.quantidade, ordp.situacao, ordp.placa,
               ordp.codigo_unidade_medida, ordp.observacao_ordem_producao,
               proc.descricao AS descricao_procedencia, t.id_tabela_pcp,
               pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(t.id_tabela_pcp)::text AS d_situacao_tabela_pcp,
               pkg_historico_horas_tabela_pcp.situacao_historico(t.id_tabela_pcp)::text AS situacao_historico,
               t.id_familia, f.descricao AS desc_familia, t.descricao AS descricao_tabela_pcp, t.operacao,
               (SELECT count(*) FROM vordo_pcp.item_tabela_pcp itp
                 WHERE itp.id_tabela_pcp = t.id_tabela_pcp AND itp.id_ordem_venda IS NOT NULL) AS op_exportacao,
               pr.codigo_produto, pr.descricao AS descricao_produto, pr.forma_movimentacao,
               pl.numero_lote, pl.descricao AS descricao_lote, pl.id_parametro_lote, t.origem,
               NULL::numeric AS lote_abate, la.lote_etiqueta AS lote_abate_etiqueta,
               t.id_tabela_pcp || ' - ' || t.descricao AS desc_quebra, t.prioridade
          FROM vordo_pcp.ordem_producao ordp
          JOIN vordo_pcp.procedencia proc ON proc.id_procedencia = ordp.id_procedencia
          JOIN vordo_pcp.tabela_pcp tp ON tp.id_tabela_pcp = ordp.id_tabela_pcp
          LEFT JOIN vordo_pcp.tabela_pcp t ON t.id_tabela_pcp = ordp.id_tabela_pcp
          JOIN vordo_pcp.linha_producao l ON l.id_linha_producao = tp.id_linha_producao
          LEFT JOIN vordo_pec.pesagem_desossa pesd ON pesd.id_ordem_producao = ordp.id_ordem_producao
          LEFT JOIN vordo_pcp.familia f ON f.id_familia = t.id_familia
          LEFT JOIN vordo_pcp.parametros par ON par.codigo_empresa = ordp.codigo_empresa
          LEFT JOIN vordo_ven.produto pr ON pr.sequencial_produto = ordp.sequencial_produto
          LEFT JOIN vordo_pcp.parametro_lote pl ON pl.id_parametro_lote = ordp.id_parametro_lote
          LEFT JOIN vordo_pec.lote_abate la ON la.id_lote_abate = ordp.id_lote_abate
          LEFT JOIN vordo_pcp.local_producao lp ON lp.id_local_producao = p_local
         WHERE tp.id_linha_producao = p_linha
           AND tp.data_programacao = p_data
           AND (l.tipo_processo NOT IN ('T', 'M')
                OR (l.tipo_processo = 'T' AND t.operacao = 'R')
                OR (l.tipo_processo = 'M' AND t.operacao IN ('R', 'C')))
           AND coalesce(pesd.id_local_producao, p_local) = p_local
           AND (p_processo = 0 OR coalesce(ordp.id_processo, 0) = p_processo)
           AND coalesce(pkg_linha_producao.visualizaopturno(t.id_tabela_pcp, l.id_linha_producao, 'M'), 1) = 1
           AND (p_controla_terminal = 0
                OR EXISTS (SELECT 1 FROM vordo_pcp.ordem_producao_terminal opt
                             JOIN vordo_pcp.parametro_balanca pb
                               ON pb.id_parametro_balanca = opt.id_parametro_balanca
                            WHERE opt.id_ordem_producao = ordp.id_ordem_producao
                              AND pb.estacao = p_terminal))
         GROUP BY ordp.id_ordem_producao, proc.id_procedencia, t.id_tabela_pcp, f.id_familia,
                  par.id_parametros, lp.id_local_producao, pr.sequencial_produto, pl.id_parametro_lote,
                  la.id_lote_abate
      ) x
  ) y
 WHERE p_filtra = 0 OR y.situacao_op IN (p_programada, p_ativa, p_desativada)
 ORDER BY y.prioridade, y.id_tabela_pcp, y.codigo_produto
$$;

BEGIN;

-- Sequences the module draws numbers from, usable by the station role.
DO $$
DECLARE
    v_nome text;
BEGIN
    FOREACH v_nome IN ARRAY ARRAY[
        'vordo_pec.sq_pesagem_desossa', 'vordo_pec.sq_pesagem_desossa_log',
        'vordo_pec.sq_entrada_desossa_retorno', 'vordo_pec.sq_pesagem_desossa_saida_auto',
        'vordo_pcp.sq_lote_entrada', 'vordo_pcp.sq_numero_caixa', 'vordo_pcp.sq_lote_entrada_lote_abate',
        'vordo_pcp.sq_controle_parada_producao', 'vordo_pcp.sq_quarteio', 'vordo_pcp.sq_tag_rfid',
        'vordo_pcp.sq_producao_automatica', 'vordo_pcp.sq_arquivos_grf_impressao',
        'vordo_ven.sq_item_recepcao_produto', 'vordo_ven.sq_conta_corrente_produto']
    LOOP
        PERFORM pg_temp.afirmar(to_regclass(v_nome) IS NOT NULL, 'sequência ' || v_nome || ' existe');
        PERFORM pg_temp.afirmar(has_sequence_privilege('operador', v_nome, 'USAGE'),
                                'operador usa a sequência ' || v_nome);
    END LOOP;
    RAISE NOTICE 'ok: sequências';
END $$;

-- Privileges: the station roles reach the ERP objects but not the base tables of the
-- session-private views.
DO $$
BEGIN
    PERFORM pg_temp.afirmar(has_table_privilege('operador', 'vordo_pcp.ordem_producao', 'SELECT,UPDATE'),
                            'operador lê e altera ordens');
    PERFORM pg_temp.afirmar(has_table_privilege('supervisor', 'vordo_pec.pesagem_desossa_log', 'INSERT'),
                            'supervisor grava o log de pesagem');
    PERFORM pg_temp.afirmar(has_table_privilege('operador', 'vordo.vordo_session', 'SELECT,INSERT,DELETE'),
                            'operador usa vordo_session');
    PERFORM pg_temp.afirmar(NOT has_table_privilege('operador', 'vordo.vordo_session_dados', 'SELECT'),
                            'operador não lê as linhas de outras sessões');
    PERFORM pg_temp.afirmar(NOT has_table_privilege('operador', 'vordo.clausula_in_dados', 'SELECT'),
                            'operador não lê clausula_in de outras sessões');
    PERFORM pg_temp.afirmar(has_function_privilege('operador',
                                'pkg_historico_horas_tabela_pcp.ativa_desativa(numeric,text,text)', 'EXECUTE'),
                            'operador executa ativa_desativa');
    PERFORM pg_temp.afirmar((SELECT user_id FROM vordo.all_users WHERE username = 'operador')
                              = (SELECT oid FROM pg_roles WHERE rolname = 'operador'),
                            'all_users dá o oid do usuário');
    PERFORM pg_temp.afirmar(NOT EXISTS (SELECT 1 FROM vordo.all_users WHERE username = 'vordo_user'),
                            'all_users não lista o papel de grupo');
    RAISE NOTICE 'ok: privilégios e all_users';
END $$;

-- Session company.
DO $$
BEGIN
    PERFORM pg_temp.afirmar(pkg_vordo.get_empresa() = 1, 'empresa padrão é 1');
    PERFORM pkg_vordo.set_empresa(3);
    PERFORM pg_temp.afirmar(pkg_vordo.get_empresa() = 3, 'set_empresa(3)');
    PERFORM pkg_vordo.set_empresa(2.0);
    PERFORM pg_temp.afirmar(pkg_vordo.get_empresa() = 2, 'set_empresa(2.0)');
    PERFORM pkg_vordo.set_empresa(NULL);
    PERFORM pg_temp.afirmar(pkg_vordo.get_empresa() = 1, 'set_empresa(NULL) volta ao padrão');
    RAISE NOTICE 'ok: empresa da sessão';
END $$;

-- Editing rights follow the logged-in user, also after SET ROLE vordo_user.
INSERT INTO vordo.restricao_usuario (usuario, operacao) VALUES ('OPERADOR', 'I'), ('OPERADOR', 'D');
SET SESSION AUTHORIZATION operador;
SET ROLE vordo_user;
DO $$
BEGIN
    PERFORM pg_temp.afirmar(pkg_vordo.get_no_insert() = 1, 'operador sem inclusão');
    PERFORM pg_temp.afirmar(pkg_vordo.get_no_update() IS NULL, 'operador com alteração');
    PERFORM pg_temp.afirmar(pkg_vordo.get_no_delete() = 1, 'operador sem exclusão');
END $$;
RESET ROLE;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION supervisor;
DO $$
BEGIN
    PERFORM pg_temp.afirmar(pkg_vordo.get_no_insert() IS NULL AND pkg_vordo.get_no_delete() IS NULL,
                            'supervisor sem restrições');
END $$;
RESET SESSION AUTHORIZATION;

-- Company permission: a user without rows may use every company; with rows only those.
INSERT INTO vordo_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Frigorífico Modelo Filial');
INSERT INTO vordo.usuario_empresa (usuario, codigo_empresa) VALUES ('OPERADOR', 1);
SET SESSION AUTHORIZATION operador;
DO $$
BEGIN
    PERFORM pg_temp.afirmar(vordo.permissao_empresa(1) = 1, 'operador na empresa 1');
    PERFORM pg_temp.afirmar(vordo.permissao_empresa(2) = 0, 'operador fora da empresa 2');
END $$;
SET SESSION AUTHORIZATION supervisor;
DO $$
BEGIN
    PERFORM pg_temp.afirmar(vordo.permissao_empresa(2) = 1, 'supervisor em qualquer empresa');
    RAISE NOTICE 'ok: permissões de edição e de empresa';
END $$;
RESET SESSION AUTHORIZATION;

-- Operator texts of database errors, from errors the server really raises.
DO $$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        ('chave duplicada',
         $q$INSERT INTO vordo_ven.produto (codigo_produto, descricao) VALUES (1001, 'X')$q$,
         'Registro já cadastrado! Não é permitido gravar um registro duplicado.'),
        ('registros dependentes',
         $q$DELETE FROM vordo_ven.produto WHERE codigo_produto = 1001$q$,
         'Existem registros dependentes deste registro. Não é permitido excluí-lo ou alterá-lo!'),
        ('registro relacionado inexistente',
         $q$UPDATE vordo_pcp.ordem_producao SET id_tabela_pcp = 999999 WHERE id_ordem_producao = 1$q$,
         'O registro informado não existe no cadastro relacionado. Verifique os dados informados!'),
        ('campo obrigatório',
         $q$INSERT INTO vordo_pcp.procedencia (codigo_empresa) VALUES (1)$q$,
         'O campo DESCRICAO é de preenchimento obrigatório!'),
        ('regra de verificação',
         $q$UPDATE vordo_pcp.ordem_producao SET situacao = 'X' WHERE id_ordem_producao = 1$q$,
         'Valor não permitido! O registro não atende às regras do cadastro (ordem_producao_situacao_ck).'),
        ('texto longo demais',
         $q$UPDATE vordo_pcp.ordem_producao SET placa = repeat('X', 20) WHERE id_ordem_producao = 1$q$,
         'O texto informado é maior que o tamanho permitido para o campo!'),
        ('mensagem própria do ERP',
         $q$SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(2, 'teste', 'E')$q$,
         'A O.P. 2 não foi iniciada!')
    ) AS t (caso, comando, esperado)
    LOOP
        PERFORM pg_temp.afirmar(pkg_erro.mensagem_erro(pg_temp.erro_de(c.comando)) = c.esperado,
            'mensagem_erro, ' || c.caso || ': ' || pkg_erro.mensagem_erro(pg_temp.erro_de(c.comando)));
    END LOOP;
    PERFORM pg_temp.afirmar(pkg_erro.mensagem_erro('Lote bloqueado para a desossa') = 'Lote bloqueado para a desossa',
                            'texto sem padrão volta igual');
    PERFORM pg_temp.afirmar(pkg_erro.mensagem_erro(E'server closed the connection unexpectedly\n\tThis probably means')
                              = E'server closed the connection unexpectedly\n\tThis probably means',
                            'texto desconhecido volta igual');
    PERFORM pg_temp.afirmar(pkg_erro.mensagem_erro(NULL) IS NULL, 'NULL fica NULL');
    RAISE NOTICE 'ok: mensagem_erro';
END $$;

-- Situation of every demo production table.
DO $$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        (1, 'Iniciada', 'A'), (2, 'Programada', NULL), (3, 'Finalizada', 'S'), (4, 'Iniciada', 'S'),
        (5, 'Iniciada', 'E'), (6, 'Iniciada', 'A'), (7, 'Iniciada', 'E'), (8, 'Finalizada', 'S'),
        (9, 'Programada', NULL), (10, 'Iniciada', 'S')) AS t (id, texto, letra)
    LOOP
        PERFORM pg_temp.afirmar(
            pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(c.id) = c.texto
            AND pkg_historico_horas_tabela_pcp.situacao_historico(c.id) IS NOT DISTINCT FROM c.letra,
            format('tabela %s: %s/%s, esperado %s/%s', c.id,
                   pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(c.id),
                   pkg_historico_horas_tabela_pcp.situacao_historico(c.id), c.texto, c.letra));
    END LOOP;
    PERFORM pg_temp.afirmar(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(999999) IS NULL,
                            'tabela inexistente não tem situação');
    RAISE NOTICE 'ok: situação das tabelas de demonstração';
END $$;

-- State changes of a production table.
DO $$
DECLARE
    v_erro text;
BEGIN
    -- table 1 is active: the entry toggles between suspended and re-enabled
    PERFORM pg_temp.afirmar(pkg_historico_horas_tabela_pcp.ativa_desativa(1, 'Produção Finalizada', 'E') = 'S',
                            'entrada ativa é suspensa');
    PERFORM pg_temp.afirmar(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(1) = 'Iniciada'
                            AND pkg_historico_horas_tabela_pcp.situacao_historico(1) = 'S',
                            'suspensa continua iniciada, letra S');
    PERFORM pg_temp.afirmar(EXISTS (SELECT 1 FROM vordo_pcp.historico_horas_tabela_pcp
                                     WHERE id_tabela_pcp = 1 AND data_fim IS NULL AND situacao = 'S'
                                       AND motivo = 'Produção Finalizada' AND usuario = upper(session_user)),
                            'a suspensão registra motivo e usuário');
    PERFORM pg_temp.afirmar(pkg_historico_horas_tabela_pcp.ativa_desativa(1, 'Retomada', 'E') = 'E',
                            'entrada suspensa é reativada');
    PERFORM pg_temp.afirmar(pkg_historico_horas_tabela_pcp.ativa_desativa(1, 'Parada', 'P') = 'S',
                            'controle da produção para a tabela');
    PERFORM pg_temp.afirmar(pkg_historico_horas_tabela_pcp.ativa_desativa(1, NULL, 'p') = 'A',
                            'controle da produção retoma a tabela');
    PERFORM pg_temp.afirmar((SELECT count(*) FROM vordo_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 1) = 5
                            AND (SELECT count(*) FROM vordo_pcp.historico_horas_tabela_pcp
                                  WHERE id_tabela_pcp = 1 AND data_fim IS NULL) = 1,
                            'cada mudança fecha o período anterior e abre um');
    PERFORM pg_temp.afirmar(pkg_historico_horas_tabela_pcp.ativa_desativa(1, 'Fim do turno', 'F') = 'S',
                            'finalizar devolve S');
    PERFORM pg_temp.afirmar(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(1) = 'Finalizada'
                            AND pkg_historico_horas_tabela_pcp.situacao_historico(1) = 'S'
                            AND (SELECT data_encerramento IS NOT NULL FROM vordo_pcp.tabela_pcp WHERE id_tabela_pcp = 1),
                            'finalizar encerra a tabela');
    v_erro := pkg_erro.mensagem_erro(pg_temp.erro_de(
                  $q$SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(1, 'x', 'E')$q$));
    PERFORM pg_temp.afirmar(v_erro = 'A O.P. 1 já está finalizada!', 'tabela finalizada recusada: ' || v_erro);
    -- table 2 was never started: production control starts it
    PERFORM pg_temp.afirmar(pkg_historico_horas_tabela_pcp.ativa_desativa(2, NULL, 'P') = 'A',
                            'iniciar devolve A');
    PERFORM pg_temp.afirmar(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(2) = 'Iniciada',
                            'controle da produção inicia a tabela programada');
    v_erro := pkg_erro.mensagem_erro(pg_temp.erro_de(
                  $q$SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(2, 'x', 'Z')$q$));
    PERFORM pg_temp.afirmar(v_erro LIKE 'Tipo de alteração inválido%', 'tipo inválido recusado: ' || v_erro);
    RAISE NOTICE 'ok: ativa_desativa';
END $$;
ROLLBACK;

BEGIN;
-- What the entry screen reads around the list, for the demo operator: the lines allowed,
-- the default line, the terminal's scale row, the user's production location.
SET SESSION AUTHORIZATION operador;
SET ROLE vordo_user;
DO $$
BEGIN
    PERFORM pg_temp.afirmar((
        SELECT string_agg(l.descricao || '/' || l.tipo_processo || '/' || coalesce(tm.especie_relacionada, '-')
                          || '/' || coalesce(le.descricao, '-') || '/' || coalesce(le.ativo, 0), ';'
                          ORDER BY l.descricao)
          FROM vordo_pcp.linha_producao l
          JOIN vordo_fis.empresa e ON e.codigo_empresa = l.codigo_empresa
                                  AND vordo.permissao_empresa(l.codigo_empresa) = 1
          JOIN vordo_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao
                                                 AND u.usuario = upper(session_user)
          LEFT JOIN vordo_mat.tipo_movimentacao tm ON tm.codigo_tipo_movimentacao = l.tp_mov_entrada_retorno_des
          LEFT JOIN vordo_ven.layout_exp le ON le.id_layout_exp = l.id_layout_etq_entrada_desossa
         WHERE l.tipo_processo IN ('D', 'T', 'I', 'M') AND l.ativa = 1)
        = 'DESOSSA BOVINOS/D/RDE/ETIQUETA ENTRADA DESOSSA/1;INDUSTRIALIZADOS/I/-/ETIQUETA ENTRADA INDUSTRIALIZADOS/0',
        'linhas ativas do operador');
    PERFORM pg_temp.afirmar((SELECT min(l.id_linha_producao) FROM vordo_pcp.linha_producao l
                              WHERE l.codigo_empresa = 1 AND l.tipo_processo = 'D'
                                AND vordo.permissao_empresa(l.codigo_empresa) = 1) = 1,
                            'linha padrão de desossa');
    PERFORM pg_temp.afirmar((SELECT string_agg(p.descricao, ',' ORDER BY lpp.sequencia)
                               FROM vordo_pcp.linha_producao_processo lpp
                               JOIN vordo_pcp.processo p ON p.id_processo = lpp.id_processo
                              WHERE lpp.id_linha_producao = 2) = 'MOAGEM,MISTURA E TEMPERO,EMBALAGEM',
                            'processos da linha industrializada');
    PERFORM pg_temp.afirmar((
        SELECT format('%s|%s|%s|%s|%s', p.nome_alias, p.numero_decimais,
                      coalesce(pbi.id_parametro_balanca_item, 0), b.nome_modelo_balanca, coalesce(b.rotina, 'F'))
          FROM vordo_pcp.parametro_balanca p
          LEFT JOIN vordo_pcp.parametro_balanca_item pbi
                 ON pbi.id_parametro_balanca = p.id_parametro_balanca AND coalesce(pbi.padrao, 1) = 1
          LEFT JOIN vordo_pcp.balanca b ON b.id_balanca = pbi.id_balanca
         WHERE p.codigo_empresa = 1 AND p.estacao = 'DESOSSA01')
        = 'Balança Desossa 1|3|1|TOLEDO|F', 'parâmetros da balança do terminal DESOSSA01');
    PERFORM pg_temp.afirmar((SELECT format('%s/%s/%s/%s', controla_producao_terminal, producao_por_local,
                                           utiliza_controle_paradas, t.id_local_producao)
                               FROM vordo_pcp.parametros p
                               JOIN vordo_pcp.local_producao_usuario t ON t.id_parametros = p.id_parametros
                              WHERE p.codigo_empresa = 1 AND upper(t.usuario) = upper(session_user))
                            = '0/0/1/1', 'parâmetros da empresa e local do operador');
    PERFORM pg_temp.afirmar((SELECT format('%s/%s', versao_controle_estoque, utiliza_rendimento)
                               FROM vordo.config_vordo) = '1/1', 'configuração global');
    RAISE NOTICE 'ok: linhas, balança e parâmetros da demonstração';
END $$;
RESET ROLE;
RESET SESSION AUTHORIZATION;

-- The order list over the demo: quantities, situations, filters.
DO $$
DECLARE
    v_lista text;
BEGIN
    -- deboning line: flat list with every table situation and what was weighed
    PERFORM pg_temp.afirmar((SELECT array_agg(id_ordem_producao ORDER BY id_ordem_producao)
                               FROM pg_temp.lista_ordens(1, current_date, 0, 0, 'X', 'X', 'X'))
                            = ARRAY[1, 2, 3, 4, 5, 6]::bigint[], 'linha 1 lista as ordens 1 a 6');
    SELECT string_agg(format('%s:%s:%s', id_ordem_producao, pesadas, situacao_tabela_pcp), ' '
                      ORDER BY id_ordem_producao)
      INTO v_lista FROM pg_temp.lista_ordens(1, current_date, 0, 0, 'X', 'X', 'X');
    PERFORM pg_temp.afirmar(v_lista = '1:146.345:Iniciada 2:4:Iniciada 3:0:Programada 4:97.180:Finalizada '
                                      '5:0:Programada 6:0:Iniciada',
                            'KG soma o peso, UN conta pesagens, situações da linha 1: ' || v_lista);
    PERFORM pg_temp.afirmar((SELECT descricao_local FROM pg_temp.lista_ordens(1, current_date, 0, 0, 'X', 'X', 'X')
                              WHERE id_ordem_producao = 1) = 'ABATE PRÓPRIO',
                            'sem produção por local mostra a procedência');
    -- industrialised line, first process, all three situation boxes ticked
    SELECT string_agg(format('%s:%s', id_ordem_producao, situacao_op), ' ' ORDER BY id_ordem_producao)
      INTO v_lista
      FROM pg_temp.lista_ordens(2, current_date, 1, 1, 'Programada', 'Ativa', 'Desativada');
    PERFORM pg_temp.afirmar(v_lista = '7:Ativa 8:Ativa 10:Desativada 11:Programada 12:Desativada',
                            'linha 2, processo MOAGEM: ' || v_lista);
    PERFORM pg_temp.afirmar((SELECT op_exportacao FROM pg_temp.lista_ordens(2, current_date, 1, 0, 'X', 'X', 'X')
                              WHERE id_ordem_producao = 7) = 1,
                            'tabela com item de ordem de venda é de exportação');
    PERFORM pg_temp.afirmar((SELECT count(*) FROM pg_temp.lista_ordens(2, current_date, 2, 0, 'X', 'X', 'X')) = 1,
                            'processo MISTURA tem uma ordem');
    -- default boxes: "Programada" not ticked
    PERFORM pg_temp.afirmar((SELECT count(*) FROM pg_temp.lista_ordens(2, current_date, 1, 1, 'X', 'Ativa', 'Desativada')) = 4,
                            'sem Programada a ordem 11 sai da lista');
    PERFORM pg_temp.afirmar((SELECT count(*) FROM pg_temp.lista_ordens(2, current_date, 1, 1, 'X', 'X', 'X')) = 0,
                            'nenhuma caixa marcada, lista vazia');
    -- production per terminal: only the orders bound to the demo terminal
    PERFORM pg_temp.afirmar((SELECT array_agg(id_ordem_producao ORDER BY id_ordem_producao)
                               FROM pg_temp.lista_ordens(1, current_date, 0, 0, 'X', 'X', 'X', 1, 'DESOSSA01'))
                            = ARRAY[1, 2]::bigint[], 'controle por terminal');
    PERFORM pg_temp.afirmar((SELECT count(*) FROM pg_temp.lista_ordens(1, current_date, 0, 0, 'X', 'X', 'X', 1, 'OUTRO')) = 0,
                            'terminal sem ordens');
    PERFORM pg_temp.afirmar((SELECT count(*) FROM pg_temp.lista_ordens(1, current_date + 1, 0, 0, 'X', 'X', 'X')) = 0,
                            'outra data, lista vazia');
    RAISE NOTICE 'ok: lista de ordens da demonstração';
END $$;

-- Orders shown by shift.
DO $$
DECLARE
    v_agora time := date_trunc('second', statement_timestamp())::time;
BEGIN
    PERFORM pg_temp.afirmar(pkg_linha_producao.visualizaopturno(9, 2, 'M') IS NULL,
                            'linha sem turno: regra não se aplica');
    UPDATE vordo_pcp.linha_producao SET visualiza_op_turno = 1 WHERE id_linha_producao = 2;
    PERFORM pg_temp.afirmar(pkg_linha_producao.visualizaopturno(9, 2, 'M') IS NULL,
                            'tabela sem turno: regra não se aplica');
    INSERT INTO vordo_pcp.turno (id_turno, codigo_empresa, descricao, hora_inicio, hora_fim)
    VALUES (901, 1, 'TURNO ATUAL', v_agora - interval '1 hour', v_agora + interval '1 hour'),
           (902, 1, 'PRÓXIMO TURNO', v_agora + interval '1 hour', v_agora + interval '2 hours');
    UPDATE vordo_pcp.tabela_pcp SET id_turno = 901 WHERE id_tabela_pcp = 9;
    UPDATE vordo_pcp.tabela_pcp SET id_turno = 902 WHERE id_tabela_pcp = 6;
    PERFORM pg_temp.afirmar(pkg_linha_producao.visualizaopturno(9, 2, 'M') = 1, 'turno em curso');
    PERFORM pg_temp.afirmar(pkg_linha_producao.visualizaopturno(6, 2, 'M') = 0, 'turno fora do horário');
    PERFORM pg_temp.afirmar((SELECT array_agg(id_ordem_producao ORDER BY id_ordem_producao)
                               FROM pg_temp.lista_ordens(2, current_date, 1, 0, 'X', 'X', 'X'))
                            = ARRAY[8, 10, 11, 12]::bigint[], 'lista esconde a tabela de outro turno');
    -- a shift that crosses midnight
    UPDATE vordo_pcp.turno SET hora_inicio = time '22:00', hora_fim = time '06:00' WHERE id_turno = 901;
    PERFORM pg_temp.afirmar(pkg_linha_producao.visualizaopturno(9, 2, 'M')
                              = CASE WHEN v_agora >= time '22:00' OR v_agora < time '06:00' THEN 1 ELSE 0 END,
                            'turno da noite');
    RAISE NOTICE 'ok: visualizaopturno';
END $$;
ROLLBACK;

BEGIN;
-- Session-private tables work through their views: write, read, change, delete; rows of
-- another session stay hidden.
DO $$
BEGIN
    INSERT INTO vordo.vordo_session (name, n_value, c_value)
    VALUES ('*BDE*SERVER NAME', 1, 'localhost/vordo'), ('*BDE*USER NAME', 2, 'operador');
    INSERT INTO vordo.vordo_session_dados (sessao, name, n_value, c_value)
    VALUES ('outra-sessao', '*BDE*USER NAME', 1, 'supervisor');
    PERFORM pg_temp.afirmar((SELECT string_agg(replace(name, '*BDE*', '') || '=' || c_value, ';' ORDER BY n_value)
                               FROM vordo.vordo_session WHERE name LIKE '*BDE*%')
                            = 'SERVER NAME=localhost/vordo;USER NAME=operador', 'lê só as linhas da sessão');
    UPDATE vordo.vordo_session SET c_value = 'supervisor' WHERE name = '*BDE*USER NAME';
    DELETE FROM vordo.vordo_session WHERE name LIKE '*BDE*%';
    PERFORM pg_temp.afirmar(NOT EXISTS (SELECT 1 FROM vordo.vordo_session), 'linhas consumidas');
    PERFORM pg_temp.afirmar((SELECT c_value FROM vordo.vordo_session_dados WHERE sessao = 'outra-sessao')
                            = 'supervisor', 'a linha da outra sessão ficou intacta');

    PERFORM vordo.set_nls_parameters();
    INSERT INTO vordo.clausula_in (chave, numero) VALUES (33, 1), (33, 2);
    INSERT INTO vordo.clausula_in (chave, data) VALUES (3, '25/12/2024');
    INSERT INTO vordo.clausula_in (chave, caracter) VALUES (3, NULL);
    INSERT INTO vordo.clausula_in_dados (sessao, chave, numero) VALUES ('outra-sessao', 33, 3);
    PERFORM pg_temp.afirmar((SELECT array_agg(l.id_layout_exp ORDER BY l.id_layout_exp)
                               FROM vordo_ven.layout_exp l JOIN vordo.clausula_in c
                                 ON c.chave = 33 AND c.numero = l.id_layout_exp) = ARRAY[1, 2]::bigint[],
                            'junção com a chave 33');
    PERFORM pg_temp.afirmar((SELECT data FROM vordo.clausula_in WHERE chave = 3 AND data IS NOT NULL)
                            = DATE '2024-12-25', 'data dd/mm/aaaa lida com o dia primeiro');
    PERFORM pg_temp.afirmar(to_char(1234.5, 'FM999G999D000') = '1,234.500', 'separadores numéricos');
    DELETE FROM vordo.clausula_in WHERE chave = 33;
    PERFORM pg_temp.afirmar((SELECT count(*) FROM vordo.clausula_in) = 2
                            AND (SELECT count(*) FROM vordo.clausula_in_dados WHERE sessao = 'outra-sessao') = 1,
                            'limpar a chave não toca outras chaves nem outras sessões');
    PERFORM pg_temp.afirmar(pkg_erro.mensagem_erro(pg_temp.erro_de(
                                $q$INSERT INTO vordo.clausula_in (chave, numero, caracter) VALUES (1, 1, 'a')$q$))
                            LIKE 'Valor não permitido%', 'um valor por linha');
    RAISE NOTICE 'ok: tabelas privadas da sessão';
END $$;

-- Layout use, replication switch.
DO $$
BEGIN
    PERFORM pkg_layout_exp.setar_data_utilizacao(1);
    PERFORM pg_temp.afirmar((SELECT data_utilizacao = date_trunc('second', statement_timestamp())::timestamp
                                    AND usuario_utilizacao = upper(session_user)
                               FROM vordo_ven.layout_exp WHERE id_layout_exp = 1), 'uso do layout registrado');
    PERFORM pg_temp.afirmar((SELECT data_utilizacao IS NULL FROM vordo_ven.layout_exp WHERE id_layout_exp = 2),
                            'só o layout usado muda');
    PERFORM pkg_rpl.enable_replication_mode();
    PERFORM pg_temp.afirmar(pkg_rpl.em_modo_replicacao() = 1, 'modo de replicação ligado');
    PERFORM pkg_rpl.disable_replication_mode();
    PERFORM pg_temp.afirmar(pkg_rpl.em_modo_replicacao() = 0, 'modo de replicação desligado');
    RAISE NOTICE 'ok: setar_data_utilizacao e pkg_rpl';
END $$;
ROLLBACK;

-- Accounting inconsistencies: recorded before the failed operation, listed after its
-- rollback, cleared for the next one.
DO $$
BEGIN
    PERFORM pkg_inconsistencia_contabil.zera_inconsistencia();
    PERFORM pkg_inconsistencia_contabil.registrar('NF 1001', 'NFE', '1001',
                                                  'Conta contábil não encontrada para o CFOP 5101');
    PERFORM pkg_inconsistencia_contabil.registrar('NF 1002', 'NFE', '1002', 'Centro de custo inativo',
                                                  DATE '2024-12-20', 2);
END $$;
BEGIN;
UPDATE vordo_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 1;
ROLLBACK;
DO $$
BEGIN
    PERFORM pg_temp.afirmar(pkg_inconsistencia_contabil.grava_inconsistencia() = 2, 'duas inconsistências gravadas');
    PERFORM pg_temp.afirmar((SELECT string_agg(concat_ws('|', codigo_empresa, data, chave, especie, documento,
                                                         descricao_erro), ';' ORDER BY chave)
                               FROM vordo_fis.inconsistencia_contabilizacao)
                            = format('1|%s|NF 1001|NFE|1001|Conta contábil não encontrada para o CFOP 5101;'
                                     '2|2024-12-20|NF 1002|NFE|1002|Centro de custo inativo', current_date),
                            'inconsistências listadas');
    PERFORM pkg_inconsistencia_contabil.zera_inconsistencia();
    DELETE FROM vordo_fis.inconsistencia_contabilizacao;
    PERFORM pg_temp.afirmar(pkg_inconsistencia_contabil.grava_inconsistencia() = 0
                            AND NOT EXISTS (SELECT 1 FROM vordo_fis.inconsistencia_contabilizacao),
                            'lista limpa para a próxima operação');
    RAISE NOTICE 'ok: pkg_inconsistencia_contabil';
END $$;
