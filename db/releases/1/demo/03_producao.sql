-- Demo plant: today's production tables and orders, their state history and weighings.
--
-- Dates are the day of the load, so the demo always shows "today". The tables cover every
-- situation the order list tells apart:
--   table  line  state (history)                  list shows
--     1     1    started, production active (A)   Iniciada
--     2     1    no history                       Programada
--     3     1    finished                         Finalizada
--     4     1    started, entry suspended (S)     Programada (cannot be weighed)
--     5     1    started, entry re-enabled (E)    Iniciada
--     6     2    started, production active (A)   Ativa
--     7     2    started, entry re-enabled (E)    Ativa
--     8     2    finished                         Desativada
--     9     2    no history                       Programada
--    10     2    started, entry suspended (S)     Desativada

-- Times of today's events, never later than the load itself (a demo loaded at 02:00 has
-- its 06:00 events at 02:00).
CREATE FUNCTION pg_temp.hoje_as(p_hora time) RETURNS timestamp
LANGUAGE sql STABLE
AS $$ SELECT least(current_date + p_hora, localtimestamp(0)) $$;

INSERT INTO vordo_pcp.tabela_pcp
       (id_tabela_pcp, id_linha_producao, descricao, data_programacao, id_familia, operacao, origem,
        prioridade, data_encerramento)
VALUES ( 1, 1, 'DESOSSA DIANTEIRO - TURNO A',     current_date, 1,    NULL, 'D', 1, NULL),
       ( 2, 1, 'DESOSSA TRASEIRO - TURNO A',      current_date, 2,    NULL, 'D', 2, NULL),
       ( 3, 1, 'DESOSSA DIANTEIRO - MADRUGADA',   current_date, 1,    NULL, 'D', 3, pg_temp.hoje_as('03:30')),
       ( 4, 1, 'DESOSSA COSTELA',                 current_date, 1,    NULL, 'D', 4, NULL),
       ( 5, 1, 'DESOSSA TRASEIRO - TURNO B',      current_date, 2,    NULL, 'D', 5, NULL),
       ( 6, 2, 'HAMBÚRGUER BOVINO 56G',           current_date, NULL, NULL, 'I', 1, NULL),
       ( 7, 2, 'LINGUIÇA TOSCANA',                current_date, NULL, NULL, 'I', 2, NULL),
       ( 8, 2, 'ALMÔNDEGA BOVINA',                current_date, NULL, NULL, 'I', 3, pg_temp.hoje_as('04:10')),
       ( 9, 2, 'CARNE MOÍDA BOVINA',              current_date, NULL, NULL, 'I', 4, NULL),
       (10, 2, 'HAMBÚRGUER BOVINO 56G - 2º LOTE', current_date, NULL, NULL, 'I', 5, NULL);

-- Finished products planned in the industrialised tables; the hamburger of table 6 is made
-- for an export sales order.
INSERT INTO vordo_pcp.item_tabela_pcp (id_tabela_pcp, sequencial_produto, quantidade, id_ordem_venda)
VALUES ( 6,  8, 800.000, 5001),
       ( 7,  9, 700.000, NULL),
       ( 8, 10, 350.000, NULL),
       ( 9, 11, 450.000, NULL),
       (10,  8, 250.000, NULL);

INSERT INTO vordo_pcp.historico_horas_tabela_pcp
       (id_tabela_pcp, situacao, tipo, data_inicio, data_fim, motivo, usuario)
VALUES ( 1, 'A', 'P', pg_temp.hoje_as('06:00'), NULL, NULL, 'SUPERVISOR'),
       ( 3, 'A', 'P', pg_temp.hoje_as('00:30'), pg_temp.hoje_as('03:30'), NULL, 'SUPERVISOR'),
       ( 4, 'A', 'P', pg_temp.hoje_as('06:00'), pg_temp.hoje_as('08:15'), NULL, 'SUPERVISOR'),
       ( 4, 'S', 'E', pg_temp.hoje_as('08:15'), NULL, 'Falta de matéria-prima', 'SUPERVISOR'),
       ( 5, 'A', 'P', pg_temp.hoje_as('06:00'), pg_temp.hoje_as('09:00'), NULL, 'SUPERVISOR'),
       ( 5, 'S', 'E', pg_temp.hoje_as('09:00'), pg_temp.hoje_as('09:40'), 'Manutenção da serra', 'SUPERVISOR'),
       ( 5, 'E', 'E', pg_temp.hoje_as('09:40'), NULL, 'Serra liberada', 'SUPERVISOR'),
       ( 6, 'A', 'P', pg_temp.hoje_as('06:30'), NULL, NULL, 'SUPERVISOR'),
       ( 7, 'A', 'P', pg_temp.hoje_as('06:30'), pg_temp.hoje_as('07:10'), NULL, 'SUPERVISOR'),
       ( 7, 'S', 'E', pg_temp.hoje_as('07:10'), pg_temp.hoje_as('07:40'), 'Troca de tripa', 'SUPERVISOR'),
       ( 7, 'E', 'E', pg_temp.hoje_as('07:40'), NULL, 'Tripa abastecida', 'SUPERVISOR'),
       ( 8, 'A', 'P', pg_temp.hoje_as('01:00'), pg_temp.hoje_as('04:10'), NULL, 'SUPERVISOR'),
       (10, 'A', 'P', pg_temp.hoje_as('06:30'), pg_temp.hoje_as('07:50'), NULL, 'SUPERVISOR'),
       (10, 'S', 'E', pg_temp.hoje_as('07:50'), NULL, 'Produção Finalizada', 'SUPERVISOR');

-- Orders. Order 2 counts pieces ('UN'); the others count kilograms. Order 4 was closed by
-- hand after the early shift; order 10 closed with its table.
INSERT INTO vordo_pcp.ordem_producao
       (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia, sequencial_produto,
        id_processo, data, data_abate, quantidade, codigo_unidade_medida, situacao, placa,
        observacao_ordem_producao, id_parametro_lote, id_lote_abate, sif)
VALUES ( 1, 1, 1, 1, 1, NULL, current_date, current_date - 1, 12000, 'KG', 'P', 'QRS4F21',
         'Carcaças do abate de ontem, câmara 3.', 1, 1, 1234),
       ( 2, 1, 1, 1, 3, NULL, current_date, current_date - 1, 300, 'UN', 'P', 'QRS4F21',
         'Ponta de agulha contada por peça.', 1, 1, 1234),
       ( 3, 2, 1, 1, 2, NULL, current_date, current_date - 1, 8000, 'KG', 'P', 'QRS4F21',
         NULL, 1, 1, 1234),
       ( 4, 3, 1, 1, 1, NULL, current_date, current_date - 1, 2500, 'KG', 'A', 'MNO2B45',
         'Encerrada manualmente pelo supervisor.', 1, 1, 1234),
       ( 5, 4, 1, 2, 4, NULL, current_date, current_date - 1, 1500, 'KG', 'P', 'JKL7C88',
         NULL, 1, 1, 1234),
       ( 6, 5, 1, 1, 2, NULL, current_date, current_date - 1, 6000, 'KG', 'P', 'QRS4F21',
         NULL, 1, 1, 1234),
       ( 7, 6, 1, 3, 5, 1, current_date, NULL, 900, 'KG', 'P', NULL,
         'Retalho resfriado, máximo 4 °C.', 2, NULL, 1234),
       ( 8, 7, 1, 3, 7, 1, current_date, NULL, 600, 'KG', 'P', NULL, NULL, 2, NULL, 1234),
       ( 9, 7, 1, 3, 6, 2, current_date, NULL, 150, 'KG', 'P', NULL, NULL, 2, NULL, 1234),
       (10, 8, 1, 3, 5, 1, current_date, NULL, 400, 'KG', 'A', NULL, NULL, 2, NULL, 1234),
       (11, 9, 1, 3, 5, 1, current_date, NULL, 500, 'KG', 'P', NULL, NULL, 2, NULL, 1234),
       (12, 10, 1, 3, 5, 1, current_date, NULL, 300, 'KG', 'P', NULL, NULL, 2, NULL, 1234);

-- The orders of the started deboning table may be weighed on the demo terminal.
INSERT INTO vordo_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca)
VALUES (1, 1), (2, 1);

INSERT INTO vordo_pec.pesagem_desossa
       (id_ordem_producao, sequencial_produto, numero, peso, data_movimento, usuario, forma_entrada,
        nome_terminal, id_parametro_lote, id_endereco_almoxarifado, tara_carretilha,
        tara_carretilha_produto, tara_gancheira, tara_gancheira_produto)
VALUES (1, 1, 1, 48.350, pg_temp.hoje_as('06:12:31'), 'OPERADOR', 'B', 'DESOSSA01', 1, 1, 3.300, 3.300, 0, 0),
       (1, 1, 2, 51.120, pg_temp.hoje_as('06:14:02'), 'OPERADOR', 'B', 'DESOSSA01', 1, 1, 3.300, 3.300, 0, 0),
       (1, 1, 3, 46.875, pg_temp.hoje_as('06:15:47'), 'OPERADOR', 'B', 'DESOSSA01', 1, 1, 3.300, 3.300, 0, 0),
       (2, 3, 1, 11.820, pg_temp.hoje_as('06:20:05'), 'OPERADOR', 'B', 'DESOSSA01', 1, 1, 0, 0, 0, 0),
       (2, 3, 2, 12.410, pg_temp.hoje_as('06:20:49'), 'OPERADOR', 'B', 'DESOSSA01', 1, 1, 0, 0, 0, 0),
       (2, 3, 3, 12.050, pg_temp.hoje_as('06:21:30'), 'OPERADOR', 'B', 'DESOSSA01', 1, 1, 0, 0, 0, 0),
       (2, 3, 4, 11.960, pg_temp.hoje_as('06:22:14'), 'OPERADOR', 'B', 'DESOSSA01', 1, 1, 0, 0, 0, 0),
       (4, 1, 1, 47.300, pg_temp.hoje_as('01:05:10'), 'OPERADOR', 'B', 'DESOSSA01', 1, 1, 3.300, 3.300, 0, 0),
       (4, 1, 2, 49.880, pg_temp.hoje_as('01:07:44'), 'OPERADOR', 'B', 'DESOSSA01', 1, 1, 3.300, 3.300, 0, 0),
       (7, 5, 1, 20.450, pg_temp.hoje_as('06:45:00'), 'OPERADOR', 'B', 'DESOSSA01', 2, 2, 0, 0, 0, 0),
       (7, 5, 2, 19.870, pg_temp.hoje_as('06:47:18'), 'OPERADOR', 'B', 'DESOSSA01', 2, 2, 0, 0, 0, 0);

INSERT INTO vordo_pec.pesagem_desossa_log
       (id_pesagem_desossa, id_ordem_producao, data, username, descricao, liberacao)
VALUES (0, 4, pg_temp.hoje_as('03:35'), 'SUPERVISOR',
        'ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P ', 0);
